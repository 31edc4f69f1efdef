/*
 * Provides the engine handling and a hand-built HUD scene for tests of the level flow. Each test
 * starts and ends with a reset runtime and empty preferences. openLevel sets the mode and level,
 * registers a builder, loads that scene and steps one frame; after that the test calls the HUD and
 * moves time with step or run, at a fixed 60 frames per second.
 */
#pragma once
// A gameplay scene reduced to the HUD and its dialogs, for the level-flow tests.
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GamePlayHud.hpp"
#include "game/shell/Constant.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game::testing {

// Only the name is set, which is all a test needs to recognise the sky.
inline SkyMaterial namedSky(const std::string& name) {
    auto sky = std::make_shared<engine::RenderSettings>();
    sky->skyName = name;
    return sky;
}

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        // Saved values outlive a scene, so clearing them keeps one test's progress out of the
        // next.
        engine::Prefs::deleteAll();
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }

    // Loads a scene holding a HUD for `level` of `mode`; `extra` adds objects to it.
    void openLevel(const std::string& mode, int level, std::function<void(engine::Scene&)> extra = {}) {
        Constant::ModSelection = mode;
        Constant::Selected_Level = level;
        // The builder keeps its own copy of extra, because it is stored with the scene and not run
        // on the spot.
        engine::SceneManager::registerScene("HudTest", 40, [this, extra](engine::Scene& s) {
            auto* root = s.createObject("HUD");
            root->tag = "Menu";
            // These objects begin hidden, so finding one shown means the code under test opened
            // it.
            auto dialog = [&](const char* name) {
                auto* o = s.createObject(name, root);
                o->setActive(false);
                return o;
            };
            hud = root->addComponent<GamePlayHud>();
            hud->PauseDialog = dialog("PauseDialog");
            hud->LevelComplete = dialog("LevelComplete");
            hud->LevelFail = dialog("LevelFail");
            hud->reviveDialogue = dialog("reviveDialogue");
            hud->Objectivedialog = dialog("Objectivedialog");
            hud->Cutscene = dialog("Cutscene");
            hud->HighestScore = dialog("HighestScore");
            hud->CurrentScore = dialog("CurrentScore");
            hud->star1 = dialog("star1");
            hud->star2 = dialog("star2");
            hud->star3 = dialog("star3");
            hud->readySetGo = dialog("readySetGo");
            hud->gamePlayUI = s.createObject("gamePlayUI", root);
            hud->BackMirrorButton = s.createObject("BackMirrorButton", root);
            hud->BackMirrorButtonTransparent = dialog("BackMirrorButtonTransparent");
            hud->Objective = s.createObject("Objective", hud->Objectivedialog)->addComponent<engine::Text>();
            hud->totalCash = s.createObject("totalCash", hud->LevelComplete)->addComponent<engine::Text>();
            hud->CUrrentScore = s.createObject("CUrrentScore", hud->CurrentScore)->addComponent<engine::Text>();
            auto* bar = s.createObject("HealthBar", root);
            // A filled image shows its fillAmount as a share of the bar, which lets a test read
            // the health from it.
            bar->addComponent<engine::Image>()->filled = true;
            hud->HealthBar = bar;
            hud->DaySkyBox = namedSky("DaySkyBox");
            hud->NightSkyBox = namedSky("NightSkyBox");
            if (extra) extra(s);
        });
        // Set before the load, so the HUD starts with a sky that is neither its day nor its night
        // one.
        engine::RenderSettings::current().skyName = "SceneSky";
        engine::SceneManager::loadScene("HudTest");
        // One frame lets the requested scene come up, so hud is set when the caller goes on.
        step(1);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame: 0.04 s is 2.4 frames and runs 2, while 3.2 s runs
    // 192.
    void run(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    // A null object counts as not shown, and an active object under an inactive parent does too.
    static bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // Belongs to the scene, so it must not be used after TearDown; each openLevel points it at the
    // new HUD.
    GamePlayHud* hud = nullptr;
};

} // namespace game::testing
