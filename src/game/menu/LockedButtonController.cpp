#include "game/menu/LockedButtonController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelProgress.hpp"

namespace game {
namespace {
// The later episodes count within the episode until the whole arena is open up to them.
int episodeReference(int wholeArenaFrom) {
    return LevelProgress::arenaCounter() >= wholeArenaFrom ? LevelProgress::arenaCounter() : LevelProgress::openInEpisode();
}
} // namespace

void LockedButtonController::start() {
    LevelNumber = level;
    refreshLevel();
}

void LockedButtonController::refreshLevel() {
    if (IsSmallLevel) gameObject().setActive(LevelProgress::arenaCounter() < level);
    if (IsMediumLevel) gameObject().setActive(episodeReference(20) < level);
    if (IsHighLevel) gameObject().setActive(episodeReference(30) < level);
}

void LockedButtonController::OnLockedPressed() {
    if (IsMediumLevel && LevelProgress::arenaCounter() >= 11 && level == LevelNumber) level = LevelNumber + 10;
    if (IsHighLevel && LevelProgress::arenaCounter() >= 21 && level == LevelNumber) level = LevelNumber + 20;
    if (level != LevelProgress::arenaCounter() + 1) return;
    LevelUnlock = [this] { UnlockLevel(); };
    if (engine::alive(menu)) menu->ShowNextLevelUnlockDialog(LevelUnlock);
}

void LockedButtonController::UnlockLevel() {
    if (engine::alive(this)) gameObject().setActive(false);
}

void LockedButtonController::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("menu", menu);
}

} // namespace game
