#include "game/menu/VideoOfferButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/menu/MenuServices.hpp"

namespace game {

void VideoOfferButton::start() {
    button_ = gameObject().getComponent<engine::Button>();
    if (!MenuServices::present()) gameObject().setActive(false);
}

void VideoOfferButton::update() {
    if (engine::alive(button_)) button_->interactable = MenuServices::rewardedVideoReady() && (!allowed || allowed());
}

} // namespace game
