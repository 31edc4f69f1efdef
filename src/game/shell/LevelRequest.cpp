#include "game/shell/LevelRequest.hpp"

#include "engine/core/StaticReset.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

namespace game {

namespace {
// The scene builders take their level from here: it crosses the loading screen between the menu and
// the scene, which is why it is held and not passed.
LevelRequest& slot() {
    static LevelRequest request;
    return request;
}
engine::ResetHook requestReset([] { slot() = LevelRequest{}; });
} // namespace

LevelRequest LevelRequest::withSavedGarage(PlayMode mode, int level) {
    LevelRequest r;
    r.mode = mode;
    r.level = level;
    r.seats = {{engine::Prefs::getInt(Constant::SelectedCar, 0), engine::Prefs::getInt(Constant::SelectedChar, 0)}};
    return r;
}

const std::string& LevelRequest::sceneOf(PlayMode mode) {
    static const std::string none;
    switch (mode) {
    case PlayMode::Arena: return Constant::GameplayScreen;
    case PlayMode::Stunt: return Constant::GameplayScreenStunt;
    case PlayMode::Free: return Constant::GameplayScreenFree;
    case PlayMode::None: break;
    }
    return none;
}

const std::string& LevelRequest::savedName(PlayMode mode) {
    static const std::string none;
    if (mode == PlayMode::Arena) return Constant::EpisodeArena;
    if (mode == PlayMode::Stunt) return Constant::EpisodeStunt;
    return none;
}

PlayMode LevelRequest::fromSavedName(const std::string& name) {
    if (name == Constant::EpisodeArena) return PlayMode::Arena;
    if (name == Constant::EpisodeStunt) return PlayMode::Stunt;
    return PlayMode::None;
}

void LevelRequest::submit(const LevelRequest& request) { slot() = request; }

const LevelRequest& LevelRequest::submitted() { return slot(); }

} // namespace game
