#include "game/menu/LevelButtonController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelProgress.hpp"

namespace game {

void LevelButtonController::start() { refreshLevel(); }

void LevelButtonController::setPressable(bool on) {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->interactable = on;
}

void LevelButtonController::setFocusFirst(bool on) {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->focusFirst = on;
}

void LevelButtonController::refreshLevel() {
    auto byCounter = [&](int counter, bool done) {
        const bool open = counter >= level;
        setPressable(open);
        // The grid opens on the level to play next, or on its last one when all of them are done.
        setFocusFirst(open && (counter == level || (level % 10 == 0 && counter > level)));
        if (lockImg) lockImg->setActive(!open);
        engine::show(starSlots, open);
        engine::show(stars, done);
    };
    if (mode == PlayMode::Arena) byCounter(LevelProgress::arenaCounter(), LevelProgress::arenaLevelDone(level));
    if (mode == PlayMode::Stunt) byCounter(LevelProgress::stuntCounter(), LevelProgress::stuntCourseDone(level));
    if (IsHighLevel) {
        const int reference = LevelProgress::arenaCounter() >= 30 ? LevelProgress::arenaCounter() : LevelProgress::openInEpisode();
        const bool open = reference >= level;
        setPressable(open);
        if (LevelText) LevelText->gameObject().setActive(open);
    }
}

void LevelButtonController::OnPlayPressed() {
    if (auto* sound = engine::findWithTag("Sound"))
        if (auto* sm = sound->getComponent<SoundManager>()) sm->PlaySound(sounds::ButtonClick);
    if (!engine::alive(menu)) return;
    menu->selectLevel(mode, level);
    menu->loadGameplayScene();
}

void LevelButtonController::LoadGamePlay() {
    if (engine::alive(menu)) menu->loadGameplayScene();
}

void LevelButtonController::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("LevelText", LevelText)
        .need("lockImg", lockImg)
        .need("menu", menu)
        .need("starSlots", starSlots)
        .need("stars", stars);
}

} // namespace game
