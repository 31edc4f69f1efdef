#pragma once
#include "engine/render/TextureLibrary.hpp"

namespace game {

// The game's icon for desktop menus and its window: a big-wheeled orange truck over the arena's hazard
// stripe on a rounded dusk tile. Painted in code at any size, so every file from 16 to 256 pixels stays sharp.
class AppIcon {
public:
    static engine::Picture paint(int size);
};

} // namespace game
