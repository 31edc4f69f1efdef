// The stunt scene: every course of the stunt levels (inactive until the level loader picks one), the
// player's truck at the common start, the chase camera and the gameplay interface.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/level/build/StuntScenery.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/CourseRunLayout.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/GamePlayRig.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelSession.hpp"

#include <fmt/format.h>

#include <memory>

namespace game {

namespace {
constexpr int kStuntLevels = Constant::kStuntLevels;
const glm::vec3 kStart{0.0f, 0.6f, 7.0f};
} // namespace

void buildGamePlayStuntScene(engine::Scene& scene) {
    LevelSession& session = beginLevelSession(scene, LevelRequest::submitted());
    // Each course under its own sky; the level loader shows only the selected course.
    engine::RenderSettings::current() = *StuntScenery::sky(session.level());
    SoundManager::createIn(scene);

    auto* loader = scene.createObject("LevelLoader")->addComponent<LevelLoader>();
    loader->session = &session;
    const int chosen = session.level();
    if (chosen < 1 || chosen > kStuntLevels) loader->chosen.unplayable = fmt::format("does not exist ({} courses)", kStuntLevels);
    std::string story;
    std::shared_ptr<const StuntCourseData> selected;
    for (int level = 1; level <= kStuntLevels; ++level) {
        std::string error;
        auto data = StuntCourseData::load(StuntCourseData::pathOf(level), error);
        if (data)
            for (const auto& p : data->problems()) engine::logError(p);
        // A course that cannot be read has no object: chosen, the loader sends the player home.
        auto* course = data ? StuntCourse::build(scene, *data) : nullptr;
        if (level != chosen) continue;
        loader->chosen.stuntObject = course;
        if (!data) loader->chosen.unplayable = "is unreadable: " + error;
        if (data) {
            story = data->story;
            selected = std::make_shared<const StuntCourseData>(*data);
        }
    }

    session.setCourseData(selected);
    auto rig = GamePlayRig::build(scene, kStart, 0.0f, session.seat());
    GamePlayHudOptions options;
    options.story = story;
    options.levelTitle = "STUNT " + std::to_string(session.level());
    auto hud = buildGamePlayHud(scene, session, options);
    rig.connect(hud);
    if (selected) buildCourseRun(scene, hud, *selected, session.seat().truck, rig.chase);
}

} // namespace game
