#include "game/shell/LevelProgress.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <algorithm>

namespace game {

int LevelProgress::arenaCounter() { return std::max(1, engine::Prefs::getInt(Constant::level, 0)); }

int LevelProgress::stuntCounter() { return std::max(1, engine::Prefs::getInt(Constant::stuntLevel, 0)); }

int LevelProgress::openInEpisode() { return arenaCounter() % kLevelsPerEpisode; }

bool LevelProgress::arenaLevelDone(int level) { return level >= 1 && level < arenaCounter(); }

bool LevelProgress::stuntCourseDone(int course) { return course >= 1 && course < stuntCounter(); }

LevelProgress::Episode LevelProgress::episode(int episode) {
    const int first = (episode - 1) * kLevelsPerEpisode + 1;
    if (arenaCounter() < first) return Episode::Locked;
    return arenaLevelDone(first + kLevelsPerEpisode - 1) ? Episode::Complete : Episode::Open;
}

int LevelProgress::levelsDone(int episode) {
    const int first = (episode - 1) * kLevelsPerEpisode + 1;
    return std::clamp(arenaCounter() - first, 0, kLevelsPerEpisode);
}

PlayMode LevelProgress::lastMode() {
    return LevelRequest::fromSavedName(engine::Prefs::getString(Constant::LastMode)) == PlayMode::Stunt ? PlayMode::Stunt : PlayMode::Arena;
}

void LevelProgress::rememberMode(PlayMode mode) {
    const std::string& name = LevelRequest::savedName(mode);
    if (name.empty()) return;
    if (engine::Prefs::getString(Constant::LastMode) != name) engine::Prefs::setString(Constant::LastMode, name);
}

int LevelProgress::nextArenaLevel() { return std::clamp(arenaCounter(), 1, Constant::kArenaLevels); }

int LevelProgress::nextStuntCourse() { return std::clamp(stuntCounter(), 1, Constant::kStuntLevels); }

} // namespace game
