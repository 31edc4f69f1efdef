#pragma once
// A gameplay scene reduced to the HUD and its dialogs, for the level-flow tests.
#include "../SceneFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"

#include <optional>
#include <string>

namespace game::testing {

class HudFixture : public SceneFixture {
protected:

    // Loads a scene holding a level's session and a HUD for `level` of `mode`, opening as the level's file
    // says; `extra` adds objects to it.
    void openLevel(PlayMode mode, int level, std::function<void(engine::Scene&)> extra = {}) {
        std::optional<ArenaLevelData> data;
        if (mode == PlayMode::Arena) {
            std::string error;
            data = ArenaLevelData::ofLevel(level, error);
            ASSERT_TRUE(data) << error;
        }
        open([this, extra, data, mode, level](engine::Scene& s) {
            session = s.createObject("LevelSession")->addComponent<LevelSession>();
            session->begin({mode, level});
            auto* root = s.createObject("HUD");
            root->tag = "Menu";
            auto dialog = [&](const char* name) {
                auto* o = s.createObject(name, root);
                o->setActive(false);
                return o;
            };
            hud = root->addComponent<GamePlayHud>();
            if (data) {
                hud->opening = {data->objective, data->openingCutScene};
                hud->scorePanels = data->scorePanels;
            }
            hud->session = session;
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
            bar->addComponent<engine::Image>()->filled = true;
            hud->HealthBar = bar;
            if (extra) extra(s);
        });
    }

    GamePlayHud* hud = nullptr;
    LevelSession* session = nullptr;
};

} // namespace game::testing
