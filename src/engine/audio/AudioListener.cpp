#include "engine/audio/AudioListener.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AudioListener::Gains AudioListener::place(const glm::vec3& at, float nearDistance, float farDistance) const {
    glm::vec3 to = at - position;
    float distance = glm::length(to);
    if (!std::isfinite(distance)) return {};
    float nearest = std::max(0.01f, nearDistance);
    float fade = nearest / std::clamp(distance, nearest, std::max(nearest, farDistance));
    if (distance < 1e-3f) return {fade, fade};
    float side = glm::dot(to, right) / distance, ahead = glm::dot(to, forward) / distance;
    // Within arm's reach the direction means little: the pan grows in over the first metre.
    side *= std::min(1.0f, distance);
    float behind = std::max(0.0f, -ahead) * std::min(1.0f, distance);
    float level = fade * (1.0f - kBehindLoss * behind);
    float away = 1.0f - kPanDepth * std::abs(side);
    return side < 0.0f ? Gains{level, level * away, behind} : Gains{level * away, level, behind};
}

std::optional<AudioListener> AudioListener::fromCameras() {
    const Camera* ears = Camera::main();
    if (!ears)
        for (const Camera* c : RenderList::cameras())
            if (c->isActiveAndEnabled() && !c->mirror && c->viewport.z >= 1.0f && c->viewport.w >= 1.0f) {
                ears = c;
                break;
            }
    if (!ears) return std::nullopt;
    const Transform& t = ears->transform();
    return AudioListener{t.position(), t.right(), t.forward()};
}

} // namespace engine
