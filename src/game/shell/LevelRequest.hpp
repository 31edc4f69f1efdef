#pragma once
#include <string>
#include <vector>

namespace game {

// What a gameplay scene is played as.
enum class PlayMode { None, Arena, Stunt, Free };

// One player's place in a level: the truck driven and the driver in its cab (garage indices).
struct PlayerSeat {
    int truck = 0;
    int driver = 0;
};

// What the menu asks to play. The menu, a restart and the next button submit one; the gameplay scene's
// builder makes the level's session from the one submitted last (the loading screen before it reads it
// only to have the level's music ready).
struct LevelRequest {
    PlayMode mode = PlayMode::None;
    int level = 0;
    // One seat per player, the first one's truck under the chase camera.
    std::vector<PlayerSeat> seats{PlayerSeat{}};

    // The request for `level` of `mode` with the truck and driver the garages saved.
    static LevelRequest withSavedGarage(PlayMode mode, int level);

    // The scene a mode is played in ("GamePlay", "GamePlayStunt", "GamePlayFree"; empty for none).
    static const std::string& sceneOf(PlayMode mode);
    // The mode's name as the "LastMode" key saves it ("EpisodeArena", "EpisodeStunt"; empty otherwise).
    static const std::string& savedName(PlayMode mode);
    static PlayMode fromSavedName(const std::string& name);

    // Hands the request to the next gameplay scene built.
    static void submit(const LevelRequest& request);
    static const LevelRequest& submitted();
};

} // namespace game
