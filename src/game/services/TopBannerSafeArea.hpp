#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A stretched container for what a layout puts along the top of the screen (headers, coin counts, the
// HUD's top row): while a banner shows at the top, the container's top edge sits under it, so the
// banner never covers them.
class TopBannerSafeArea : public engine::Component {
public:
    // The height the top banner takes now, in canvas units (0 when none shows).
    static float inset();

    void awake() override { update(); }
    void update() override;
};

} // namespace game
