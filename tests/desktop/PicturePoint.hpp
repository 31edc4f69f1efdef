#pragma once
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace testing_support {

// Where a world point lands on the window's picture as `cam` draws it, in fractions from the top left
// (its viewport's share of the window included); none when behind the camera or at the picture's edge.
inline std::optional<glm::vec2> onPicture(const engine::Camera& cam, glm::vec3 p) {
    using engine::Screen;
    float aspect = float(Screen::width()) * cam.viewport.z / (float(Screen::height()) * cam.viewport.w);
    glm::vec4 c = cam.projectionMatrix(aspect) * cam.viewMatrix() * glm::vec4(p, 1.0f);
    if (c.w <= 0.0f) return std::nullopt;
    glm::vec2 ndc = glm::vec2(c) / c.w;
    if (std::abs(ndc.x) > 0.95f || std::abs(ndc.y) > 0.95f) return std::nullopt;
    return glm::vec2(cam.viewport.x + (ndc.x + 1) * 0.5f * cam.viewport.z, 1.0f - (cam.viewport.y + (ndc.y + 1) * 0.5f * cam.viewport.w));
}

} // namespace testing_support
