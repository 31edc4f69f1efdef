#pragma once
#include "engine/render/TextureLibrary.hpp"

namespace game {

// The game's icon for desktop menus: a big-wheeled orange truck over the arena's hazard stripe on a
// rounded dusk tile. Painted in code at any size, so the 64, 128 and 256 pixel files stay sharp.
class AppIcon {
public:
    static engine::Picture paint(int size);
};

} // namespace game
