/*
 * Builds a throwaway gameplay scene in code so that level-flow tests can drive a real GamePlayHud.
 * openLevel first writes the chosen mode and level into Constant and names the current sky, then
 * hands open a builder that creates the HUD object, its children and the component's references.
 * The hud member is filled in by that builder, so tests use it only after openLevel has returned.
 */
#pragma once
// A gameplay scene reduced to the HUD and its dialogs, for the level-flow tests.
#include "../SceneFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/Constant.hpp"

#include <string>

namespace game::testing {

// Gives the day and night skies different names, so that comparing skyName is enough to tell which
// one is in use.
inline SkyMaterial namedSky(const std::string& name) {
    auto sky = std::make_shared<engine::RenderSettings>();
    sky->skyName = name;
    return sky;
}

class HudFixture : public SceneFixture {
protected:

    // Loads a scene holding a HUD for `level` of `mode`; `extra` adds objects to it.
    void openLevel(const std::string& mode, int level, std::function<void(engine::Scene&)> extra = {}) {
        // The level choice is shared static state, set before the scene is built so that the HUD
        // finds it from its first frame.
        Constant::ModSelection = mode;
        Constant::Selected_Level = level;
        engine::RenderSettings::current().skyName = "SceneSky";
        open([this, extra](engine::Scene& s) {
            auto* root = s.createObject("HUD");
            root->tag = "Menu";
            // Dialogs start inactive, so a test that later finds one shown knows that something
            // opened it.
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
            // The text hangs under its dialog, so Objectivedialog must already exist here; the
            // label is then visible only while that dialog is.
            hud->Objective = s.createObject("Objective", hud->Objectivedialog)->addComponent<engine::Text>();
            hud->totalCash = s.createObject("totalCash", hud->LevelComplete)->addComponent<engine::Text>();
            hud->CUrrentScore = s.createObject("CUrrentScore", hud->CurrentScore)->addComponent<engine::Text>();
            auto* bar = s.createObject("HealthBar", root);
            bar->addComponent<engine::Image>()->filled = true;
            hud->HealthBar = bar;
            hud->DaySkyBox = namedSky("DaySkyBox");
            hud->NightSkyBox = namedSky("NightSkyBox");
            // Runs last, so an extra builder can look up the dialogs by name and use the hud
            // member.
            if (extra) extra(s);
        });
    }

    GamePlayHud* hud = nullptr;
};

} // namespace game::testing
