#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Where a layout lets the big banner (the medium rectangle behind dialogs) sit: the rectangle of this
// object's RectTransform, clear of every button and dialog. While the object is shown, a big banner is
// moved into it, against its right edge and scaled down (never up) to fit.
class AdvertSlot : public engine::Component {
public:
    void update() override;

private:
    float lastX_ = -1, lastY_ = -1, lastScale_ = -1;
    const void* lastView_ = nullptr;
};

} // namespace game
