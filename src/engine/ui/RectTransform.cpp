/*
 * Works out widget rectangles on demand by recursing up through the parents. Nothing is cached, so
 * a changed field shows in the next call.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"

#include <algorithm>

namespace engine {

RectTransform& RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    // With the pivot on the anchor, anchor (1, 1) and position (-10, -10) put the box's top right
    // corner 10 units inside the parent's.
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 20 left and 60 right in a 1280-wide parent shift the centre by -20 and take 80 off
    // the width, giving 20 to 1220.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

glm::vec2 RectTransform::canvasSize() {
    // Match the reference canvas by the smaller factor so that every widget stays on screen.
    float w = float(std::max(1, Screen::width()));
    float h = float(std::max(1, Screen::height()));
    // A 1920x1440 screen gives factors 1.5 and 2, so k is 1.5 and the canvas 1280x960.
    float k = std::min(w / 1280.0f, h / 720.0f);
    return {w / k, h / k};
}

UiRect RectTransform::canvasBounds() {
    auto s = canvasSize();
    return {0, 0, s.x, s.y};
}

UiRect RectTransform::canvasRect() const {
    UiRect parentRect = canvasBounds();
    if (auto* p = gameObject().parent())
        if (auto* prt = p->getComponent<RectTransform>()) parentRect = prt->canvasRect();
    glm::vec2 pmin{parentRect.x, parentRect.y};
    glm::vec2 psize{parentRect.w, parentRect.h};
    glm::vec2 amin = pmin + psize * anchorMin;
    glm::vec2 amax = pmin + psize * anchorMax;
    glm::vec2 size = (amax - amin) + sizeDelta;
    glm::vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    glm::vec2 scaled = size * scale;
    // The pivot point stays put whatever the scale.
    glm::vec2 min = pivotPos - scaled * pivot;
    return {min.x, min.y, scaled.x, scaled.y};
}

} // namespace engine
