#pragma once

namespace game {

// The game's own pictures, painted in code like the engine's and added to its texture library by name:
// the coin, the star, the truck and driver icons, the radar ("radar_bg", "radar_compass",
// "radar_sweep", "radar_enemy", "radar_player") and the stands' crowd ("crowd0".."crowd3", four frames
// of the same rows that tile). Each is painted on first use.
class GamePictures {
public:
    // Adds them all, before any scene is drawn; later calls do nothing.
    static void addToLibrary();
};

} // namespace game
