/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether layers a and b collide. All
 * pairs collide until one is ignored, and the reset hook brings that state back.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/StaticReset.hpp"

#include <array>

namespace engine {
namespace {
std::array<uint32_t, 32>& matrix() {
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a{};
        a.fill(0xffffffffu);
        return a;
    }();
    return m;
}
// Layers out of range fold onto the ends (-3 becomes 0, 40 becomes 31), which keeps the array
// index and the shifts valid.
int clampLayer(int l) { return l < 0 ? 0 : (l > 31 ? 31 : l); }
} // namespace

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    a = clampLayer(a);
    b = clampLayer(b);
    auto& m = matrix();
    if (ignore) {
        // Both rows change, so argument order does not matter: ignoring 2 and 5 clears bit 5 of
        // row 2 and bit 2 of row 5.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Physics::layersCollide(int a, int b) { return (matrix()[clampLayer(a)] >> clampLayer(b)) & 1u; }

uint32_t Physics::layerMaskFor(int layer) { return matrix()[clampLayer(layer)]; }

void Physics::reset() { matrix().fill(0xffffffffu); }

static ResetHook physicsReset([] { Physics::reset(); });

} // namespace engine
