// The stunt scene: every course of the stunt levels (inactive until the level loader picks one), the
// player's truck at the common start, the chase camera and the gameplay interface.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/level/build/StuntScenery.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/CourseRunLayout.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/GamePlayRig.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"

#include <optional>

namespace game {

namespace {
constexpr int kStuntLevels = Constant::kStuntLevels;
const glm::vec3 kStart{0.0f, 0.6f, 7.0f};
} // namespace

void buildGamePlayStuntScene(engine::Scene& scene) {
    // Each course under its own sky; the level loader shows only the selected course.
    SkyMaterial sky = StuntScenery::sky(Constant::Selected_Level);
    engine::RenderSettings::current() = *sky;
    SoundManager::createIn(scene);

    auto* loader = scene.createObject("LevelLoader")->addComponent<LevelLoader>();
    std::string story;
    std::optional<StuntCourseData> selected;
    for (int level = 1; level <= kStuntLevels; ++level) {
        std::string error;
        auto data = StuntCourseData::load(StuntCourseData::pathOf(level), error);
        if (!data) engine::logError("stunt course " + std::to_string(level) + " unreadable: " + error);
        if (data)
            for (const auto& p : data->problems()) engine::logError(p);
        if (data && level == Constant::Selected_Level) {
            story = data->story;
            selected = data;
        }
        // A course that cannot be read leaves its entry empty: the loader then sends the player home.
        auto* course = data ? StuntCourse::build(scene, *data) : nullptr;
        loader->levelsArray.push_back({engine::Prefab{}, course});
    }

    auto rig = GamePlayRig::build(scene, kStart, 0.0f);
    auto hud = buildGamePlayHud(scene, {sky, sky, story, "STUNT " + std::to_string(Constant::Selected_Level)});
    rig.connect(hud);
    if (selected) buildCourseRun(scene, hud, *selected, engine::Prefs::getInt(Constant::SelectedCar, 0), rig.chase);
}

} // namespace game
