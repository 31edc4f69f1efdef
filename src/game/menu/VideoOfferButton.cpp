#include "game/menu/VideoOfferButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MenuServices.hpp"

#include <algorithm>

namespace game {

void VideoOfferButton::start() {
    button_ = gameObject().getComponent<engine::Button>();
    if (auto* text = gameObject().find("Text")) caption_ = text->getComponent<engine::Text>();
    if (caption_) {
        caption = caption_->text;
        captionSize_ = caption_->fontSize;
    }
    if (!MenuServices::present()) gameObject().setActive(false);
}

void VideoOfferButton::update() {
    bool video = MenuServices::rewardedVideoReady();
    if (engine::alive(button_)) button_->interactable = video && (!allowed || allowed());
    // Say why the button cannot be pressed rather than leave a silent button; the notice takes two
    // lines on the smaller buttons.
    if (caption_ && video != captionShowsVideo_) {
        captionShowsVideo_ = video;
        caption_->text = video ? caption : kNoVideoText;
        caption_->fontSize = video ? captionSize_ : std::min(captionSize_, 20);
    }
}

} // namespace game
