#include "game/presentation/SplitScreen.hpp"

#include <algorithm>
#include <cmath>

namespace game {

const char* SplitScreen::layoutName(SplitLayout layout) {
    return layout == SplitLayout::Stacked ? "TOP AND BOTTOM" : "SIDE BY SIDE";
}

glm::vec4 SplitScreen::viewport(SplitLayout layout, int seat, int seats) {
    if (seats <= 1) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float i = float(std::clamp(seat, 1, 2) - 1);
    if (layout == SplitLayout::Stacked) return {0.0f, 0.5f - 0.5f * i, 1.0f, 0.5f};
    return {0.5f * i, 0.0f, 0.5f, 1.0f};
}

float SplitScreen::hudScale(SplitLayout layout, int seats) {
    if (seats <= 1) return 1.0f;
    return layout == SplitLayout::Stacked ? 0.62f : 0.72f;
}

engine::UiRect SplitScreen::sharedTopBand() {
    constexpr float kWidth = 460.0f, kHeight = 165.0f;
    const glm::vec2 canvas = engine::RectTransform::canvasSize();
    return {(canvas.x - kWidth) * 0.5f, canvas.y - kHeight, kWidth, kHeight};
}

engine::UiRect SplitScreen::clearOfSharedBand(engine::UiRect r) {
    const engine::UiRect band = sharedTopBand();
    const bool overlaps = r.x < band.x + band.w && band.x < r.x + r.w && r.y < band.y + band.h && band.y < r.y + r.h;
    if (overlaps) r.y = band.y - r.h;
    return r;
}

float SplitScreen::fieldOfViewFor(float fieldOfView, float aspect) {
    constexpr float kWide = 16.0f / 9.0f;
    if (aspect <= 0.0f) return fieldOfView;
    const float halfAcross = std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * kWide);
    const float wanted = glm::degrees(2.0f * std::atan(std::tan(halfAcross) / aspect));
    return std::clamp(wanted, std::min(fieldOfView, 50.0f), std::max(fieldOfView, 90.0f));
}

} // namespace game
