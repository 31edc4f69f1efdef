/*
 * Keeps the big banner inside this object's rectangle: each update converts the rectangle to
 * screen points, fits the banner to it and moves the view only when something changed.
 */
#include "game/services/AdvertSlot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/CSBanners.hpp"

#include <algorithm>

namespace game {

void AdvertSlot::update() {
    auto* banners = CSBanners::Instance();
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (!banners || !banners->BigBannerView || !rt) return;
    auto& view = *banners->BigBannerView;
    engine::UiRect slot = rt->canvasRect();
    glm::vec2 canvas = engine::RectTransform::canvasSize();
    // Canvas units to screen points, y from the top.
    float kx = float(engine::Screen::width()) / canvas.x, ky = float(engine::Screen::height()) / canvas.y;
    float left = slot.x * kx, top = (canvas.y - slot.y - slot.h) * ky, width = slot.w * kx, height = slot.h * ky;
    float w = float(std::max(1, view.GetAdSize().width)), h = float(std::max(1, view.GetAdSize().height));
    float scale = std::min({1.0f, width / w, height / h});
    // A 300 by 250 banner in a 600 by 200 slot gets scale 0.8, so it measures 240 by 200 and
    // starts 360 from the slot's left edge.
    float x = left + width - w * scale, y = top + (height - h * scale) * 0.5f;
    // The view's address is compared too, because a fresh view needs placing even where the
    // numbers match.
    if (&view == lastView_ && x == lastX_ && y == lastY_ && scale == lastScale_ && view.isOnScreen()) return;
    view.SetPlacement(x, y, scale);
    lastView_ = &view;
    lastX_ = x;
    lastY_ = y;
    lastScale_ = scale;
}

} // namespace game
