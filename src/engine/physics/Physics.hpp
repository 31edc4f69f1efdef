#pragma once
#include <cstdint>

namespace engine {

// Settings shared by every physics world: which object layers collide with which (32 layers).
class Physics {
public:
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool layersCollide(int a, int b);
    static uint32_t layerMaskFor(int layer);
    static void reset();
};

} // namespace engine
