#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Something drawn on the canvas; blocks pointer clicks behind it when raycastTarget is on.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

} // namespace engine
