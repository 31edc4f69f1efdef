#include "game/shell/LevelProgress.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

#include <algorithm>

namespace game {

bool LevelProgress::arenaLevelDone(int level) { return level >= 1 && level < Constant::currentLevel; }

bool LevelProgress::stuntCourseDone(int course) { return course >= 1 && course < Constant::currentStuntLevel; }

LevelProgress::Episode LevelProgress::episode(int episode) {
    const int first = (episode - 1) * kLevelsPerEpisode + 1;
    if (Constant::currentLevel < first) return Episode::Locked;
    return arenaLevelDone(first + kLevelsPerEpisode - 1) ? Episode::Complete : Episode::Open;
}

int LevelProgress::levelsDone(int episode) {
    const int first = (episode - 1) * kLevelsPerEpisode + 1;
    return std::clamp(Constant::currentLevel - first, 0, kLevelsPerEpisode);
}

std::string LevelProgress::lastMode() {
    return engine::Prefs::getString(Constant::LastMode) == Constant::EpisodeStunt ? Constant::EpisodeStunt
                                                                                   : Constant::EpisodeArena;
}

void LevelProgress::rememberMode(const std::string& mode) {
    if (mode != Constant::EpisodeArena && mode != Constant::EpisodeStunt) return;
    if (engine::Prefs::getString(Constant::LastMode) != mode) engine::Prefs::setString(Constant::LastMode, mode);
}

int LevelProgress::nextArenaLevel() { return std::clamp(Constant::currentLevel, 1, Constant::kArenaLevels); }

int LevelProgress::nextStuntCourse() { return std::clamp(Constant::currentStuntLevel, 1, Constant::kStuntLevels); }

} // namespace game
