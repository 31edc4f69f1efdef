#pragma once
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class RectTransform;

// One running tween; owned by the TweenSystem of its widget's scene.
struct TweenState {
    RectTransform* target = nullptr;
    Tween::Property property = Tween::Property::AnchoredX;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    // Seconds since the delay ended.
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    bool pingPong = false;
    bool begun = false;
    bool finished = false;
    std::function<void()> onComplete;
};

} // namespace engine
