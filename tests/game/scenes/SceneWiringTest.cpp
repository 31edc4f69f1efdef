#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "game/shell/Loading.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <gtest/gtest-spi.h>

#include <set>

using game::Constant;

namespace {

struct SceneWiring : GameFixture {
    // Builds a scene and returns how many required references its components named.
    int build(const char* name) {
        load(name);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), name);
        return engine::SceneManager::activeScene()->checkWiring().checked;
    }
};

// Every scene of the game, and the levels at both ends of each table, is built with all the
// references its components require.
TEST_F(SceneWiring, EveryBuiltSceneHasEachReferenceItsComponentsRequire) {
    struct Case {
        const char* scene;
        game::PlayMode mode;
        int level;
        bool wired; // runs on scripts that need their builder's wires
    };
    const std::vector<Case> cases = {
        {"Intro", game::PlayMode::None, 0, false},
        {"Splash", game::PlayMode::None, 0, false},
        {"MainMenu", game::PlayMode::None, 0, true},
        {"Loading", game::PlayMode::None, 0, true},
        {"GamePlay", game::PlayMode::Arena, 1, true},
        {"GamePlay", game::PlayMode::Arena, 30, true},
        {"GamePlayStunt", game::PlayMode::Stunt, 1, true},
        {"GamePlayStunt", game::PlayMode::Stunt, 10, true},
        {"GamePlayFree", game::PlayMode::Free, 0, true},
        {"GamePlayTwo", game::PlayMode::None, 0, true},
        {"GamePlayTwo", game::PlayMode::Arena, 30, true},
    };
    std::set<std::string> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
        game::LevelRequest::submit({c.mode, c.level});
        // The two-player scene reads its match from the saved setup: versus, or co-op waves of the level.
        if (std::string(c.scene) == "GamePlayTwo") {
            engine::Prefs::setInt("TwoPlayerKind", c.mode == game::PlayMode::Arena ? 1 : 0);
            engine::Prefs::setInt("TwoPlayerLevel", c.level);
            engine::Prefs::setInt(Constant::level, c.level);
        }
        // The loading screen, among the scenes built, is aimed at the menu.
        game::Loading::open(Constant::HomeScreen);
        const int checked = build(c.scene);
        if (c.wired) {
            EXPECT_GT(checked, 0);
        }
        covered.insert(c.scene);
    }
    for (const char* name : game::kSceneNames) EXPECT_TRUE(covered.count(name)) << name << " is not built here";
    expectWired();
    EXPECT_TRUE(engine::SceneManager::wiringFaults().empty());
}

// A builder that forgets a wire fails the scene's tests, naming the field, the component and where it is.
struct Winch : engine::Component {
    engine::GameObject* hook = nullptr;
    void requiredReferences(engine::Wiring& w) const override { w.need("hook", hook); }
};

TEST_F(SceneWiring, AForgottenWireFailsTheSceneTestsByName) {
    engine::SceneManager::registerScene("PlantedYard", 60, [](engine::Scene& s) {
        s.createObject("Winch", s.createObject("Yard"))->addComponent<Winch>();
    });
    load("PlantedYard");
    EXPECT_NONFATAL_FAILURE(expectWired(), "wiring: Winch on 'Yard/Winch' has no hook");
    EXPECT_TRUE(engine::Log::contains("wiring: Winch on 'Yard/Winch' has no hook (scene PlantedYard)"));
    // Only this test's planted fault: the fixture's own check at the end must not fail on it.
    engine::Runtime::reset();
}

} // namespace
