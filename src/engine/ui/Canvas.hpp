#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// The root of a widget tree. Canvases draw in sortOrder; later ones are on top and take clicks first.
class Canvas : public Component {
public:
    int sortOrder = 0;
};

} // namespace engine
