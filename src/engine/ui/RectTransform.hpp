#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace engine {

// A rectangle in canvas units (1280x720 reference canvas, y up, origin bottom left).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Layout of a widget against its parent's rectangle: anchors, pivot, anchored position, size and scale.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 scale{1.0f, 1.0f};

    // Convenience: a fixed-size box at a position relative to an anchor point of the parent.
    RectTransform& place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Stretches over the parent with the given insets.
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Rectangle in canvas units, scale of every ancestor applied about its pivot.
    UiRect canvasRect() const;
    static UiRect canvasBounds();
    // The canvas size in reference units for the current screen.
    static glm::vec2 canvasSize();
};

} // namespace engine
