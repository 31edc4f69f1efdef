#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// The gentle pulse of promotion icons and install buttons: one hundredth a frame, shrinking first, then
// swinging between about 0.9 and 1.0.
inline void stepPulse(float& scale, bool& growing) {
    scale += growing ? 0.01f : -0.01f;
    if (scale > 1.0f || scale < 0.9f) growing = scale < 0.9f;
}

// Widgets draw with their RectTransform's scale; the object's own scale is kept in step.
inline void setPulseScale(engine::GameObject& obj, float scale) {
    obj.transform.localScale = {scale, scale, 0.0f};
    if (auto* rt = obj.getComponent<engine::RectTransform>()) rt->scale = {scale, scale};
}

} // namespace game
