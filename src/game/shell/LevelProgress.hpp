#pragma once
#include "game/shell/LevelRequest.hpp"

#include <string>

namespace game {

// What the saved level counters say about the levels: a level below its mode's counter has been won
// (every win lights all three stars, so a won level holds three), an arena episode is locked until its
// first level opens and complete once its last is won, and where "Continue" picks up. The counters are
// read from the save each time, so a win or a video unlock shows at once on every screen.
class LevelProgress {
public:
    enum class Episode { Locked, Open, Complete };

    // The saved counters ("Level", "StuntLevel"): the highest open arena level and stunt course; 1
    // before the first run has saved them.
    static int arenaCounter();
    static int stuntCounter();
    // How far into its episode the highest open arena level is (0 on an episode's tenth level): the
    // later episodes' grids count by it until the whole arena is open up to them.
    static int openInEpisode();

    static constexpr int kStarsOfAWin = 3;
    static constexpr int kLevelsPerEpisode = 10;
    static constexpr int kEpisodes = 3;

    static bool arenaLevelDone(int level);
    static bool stuntCourseDone(int course);

    static Episode episode(int episode);
    // How many of the episode's ten levels are won.
    static int levelsDone(int episode);

    // The mode a level was last started in (saved across runs as "LastMode"): the arena or the stunt
    // courses, the arena when none was.
    static PlayMode lastMode();
    static void rememberMode(PlayMode mode);
    // The highest open arena level and stunt course, within the levels there are.
    static int nextArenaLevel();
    static int nextStuntCourse();
};

} // namespace game
