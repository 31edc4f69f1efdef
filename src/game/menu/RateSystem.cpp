#include "game/menu/RateSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void RateSystem::onEnable() {
    starsRated = 0;
    lightStars(0);
    if (contentText) contentText->text = "<b>Enjoying Brakestorm?</b>";
}

// `index` counts from one: 3 lights children 0 to 2 and is enough to open the store page on
// submit.
void RateSystem::starCliked(int index) {
    if (SubmitButton) SubmitButton->setActive(true);
    starsRated = index;
    lightStars(index);
}

void RateSystem::RateUsSubmit() {
    if (RateUsBox) RateUsBox->setActive(false);
    if (ThanksBox) ThanksBox->setActive(true);
    if (starsRated >= 3) engine::Application::openURL(Constant::StorePageURL());
}

void RateSystem::lightStars(int count) {
    if (!Stars) return;
    const auto& stars = Stars->children();
    // Both bounds matter: a shorter row stays in range, and children past the fifth keep their
    // look.
    for (int i = 0; i < 5 && i < int(stars.size()); ++i)
        if (auto* img = stars[size_t(i)]->getComponent<engine::Image>()) {
            img->sprite = i < count ? ClickedStar : UnclickedStar;
            img->color = i < count ? ClickedTint : UnclickedTint;
        }
}

void RateSystem::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("contentText", contentText)
        .need("Stars", Stars)
        .need("RateUsBox", RateUsBox)
        .need("ThanksBox", ThanksBox)
        .need("SubmitButton", SubmitButton);
}

} // namespace game
