/*
 * On each update the container's top edge moves down by the height a top banner covers, converted
 * from screen pixels to canvas units.
 */
#include "game/services/TopBannerSafeArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/CSBanners.hpp"

namespace game {

float TopBannerSafeArea::inset() {
    auto* banners = CSBanners::Instance();
    if (!banners || !banners->SimplebannerView || !banners->SimplebannerView->isOnScreen()) return 0.0f;
    auto r = banners->SimplebannerView->GetScreenRect();
    // Only a strip along the top edge takes room there.
    if (r[1] > 1.0f) return 0.0f;
    float canvasHeight = engine::RectTransform::canvasSize().y;
    // The banner's lower edge, scaled: top 0 and height 100 on a 2000-pixel screen with a canvas
    // 1000 high give 50.
    return (r[1] + r[3]) * canvasHeight / float(engine::Screen::height());
}

void TopBannerSafeArea::update() {
    if (auto* rt = gameObject().getComponent<engine::RectTransform>()) rt->stretch(0, 0, 0, inset());
}

} // namespace game
