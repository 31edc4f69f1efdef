#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"

using game::Constant;

namespace {

struct LevelLoaderContent : GameFixture {};

// A course whose file could not be read has no object: the level is not played over nothing, the
// player goes back to the menu with a line saying why; a course that is there is activated.
TEST_F(LevelLoaderContent, AStuntLevelWithoutItsCourseGoesHome) {
    engine::GameObject* course = nullptr;
    engine::SceneManager::registerScene("StuntWithAHole", 41, [&](engine::Scene& s) {
        course = s.createObject("StuntLevel1");
        course->setActive(false);
        auto* loader = s.createObject("LevelLoader")->addComponent<game::LevelLoader>();
        loader->levelsArray = {{engine::Prefab{}, course}, {engine::Prefab{}, nullptr}};
    });
    Constant::ModSelection = Constant::EpisodeStunt;
    struct Case {
        int level;
        bool played;
    };
    for (Case c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.level);
        engine::Log::clearCapture();
        Constant::CurrentScene = "GamePlayStunt";
        Constant::Selected_Level = c.level;
        load("StuntWithAHole");
        EXPECT_EQ(engine::Log::contains("level 2 has no content"), !c.played);
        EXPECT_EQ(course->activeSelf(), c.played);
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), c.played ? "StuntWithAHole" : "Loading");
        EXPECT_EQ(Constant::CurrentScene, c.played ? "GamePlayStunt" : "MainMenu");
    }
}

} // namespace
