/*
 * Maps progress through closed-form polynomials that start at 0 and end at 1.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>

namespace engine {

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
        constexpr float s = 1.70158f;
        // u runs from -1 to 0, and the result passes 1 before settling back.
        float u = t - 1.0f;
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    }
    return t;
}

} // namespace engine
