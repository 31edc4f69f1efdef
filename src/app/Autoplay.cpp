#include "app/Autoplay.hpp"

#include "app/ScriptRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"

#include <fmt/format.h>

namespace app {

Autoplay::Autoplay(uint64_t seed) : seed_(seed) { engine::log("autoplay: the bot is playing"); }

void Autoplay::tapFirst(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        auto found = ScriptRunner::matchPath(p);
        if (found.size() != 1) continue;
        auto* b = found[0]->getComponent<engine::Button>();
        if (b && b->interactable && b->click()) {
            ++taps_;
            cooldown_ = 30;
            return;
        }
    }
}

void Autoplay::beforeFrame() {
    ++frames_;
    std::string scene = engine::SceneManager::activeSceneName();
    if (scene != lastScene_) {
        engine::log("autoplay: in " + scene);
        if (scene == "GamePlay" || scene == "GamePlayStunt") ++levelsStarted_;
        lastScene_ = scene;
        cooldown_ = 60;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (scene == "MainMenu") {
        // Close whatever offer is open, then head for the arena's first open level.
        tapFirst({"WelcomeBonusCollect", "DailyBonus/Bonus0", "menuCanvas/PlayBtn", "CarSelectionCanvas/goButton",
                  "CharSelectionCanvas/goButton", "ArenaModCard", "Episode1", "EpisodeLevel1/Level1", "loadGameplayScene"});
    } else if (scene == "GamePlay" || scene == "GamePlayStunt") {
        tapFirst({"CloseObjectiveDialog", "LetterTyping/Ok", "LevelComplete/next", "LevelFail/OnHomePressed", "OnHomePressed"});
        // Drive: full gas with a slow weave so the truck meets the opponents.
        float steer = ((frames_ / 90) % 3 == 0) ? 0.6f : 0.0f;
        engine::Input::setAxes(steer, 1.0f, 0.0f);
    }
}

std::string Autoplay::summary() const {
    return fmt::format("autoplay: {} frames, {} taps, {} levels started, last scene {}\n", frames_, taps_,
                       levelsStarted_, lastScene_);
}

} // namespace app
