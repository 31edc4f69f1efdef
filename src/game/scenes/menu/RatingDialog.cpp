// The rating dialog in its landscape and portrait variants.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/RateSystem.hpp"
#include "game/menu/RateUsOrientationManager.hpp"

#include <string>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;

namespace {

// One variant of the rating dialog; the orientation manager picks the one that fits the screen.
GameObject* ratingDialog(MenuBuild& m, GameObject* parent, const std::string& name, glm::vec2 size) {
    auto* mms = m.mms;
    auto* d = ui::panel(parent, name, {{0.5f, 0.5f}, {0, 0}, size});
    auto* rate = d->addComponent<RateSystem>();
    auto* box = ui::node(d, "RateUsBox", {{0.5f, 0.5f}, {0, 0}, size});
    rate->RateUsBox = box;
    rate->contentText = ui::label(box, "contentText", {{0.5f, 1.0f}, {0, -30}, {size.x - 40, 60}}, "", 34);
    auto* stars = ui::node(box, "Stars", {{0.5f, 0.55f}, {0, 0}, {450, 90}});
    rate->Stars = stars;
    for (int i = 1; i <= 5; ++i) {
        auto* b = ui::button(stars, "Star" + std::to_string(i), {{0.0f, 0.5f}, {float(i - 1) * 92.0f, 0}, {84, 84}}, "",
                             ButtonStyle::Icon, [rate, i] { rate->starCliked(i); });
        b->targetGraphic->sprite = "star";
        b->targetGraphic->cornerRadius = 0;
        // Five stars is the offer taken; the store opens only from SUBMIT.
        b->focusFirst = i == 5;
    }
    auto* submit = ui::button(box, "RateUsSubmit", {{0.5f, 0.0f}, {0, 110}, {220, 64}}, "SUBMIT", ButtonStyle::Primary,
                              [rate] { rate->RateUsSubmit(); });
    submit->gameObject().setActive(false);
    rate->SubmitButton = &submit->gameObject();
    auto* thanks = ui::node(d, "ThanksBox", {{0.5f, 0.5f}, {0, 40}, size});
    ui::label(thanks, "Text", {{0.5f, 0.5f}, {0, 0}, {size.x - 40, 80}}, "Thank you for rating!", 34, true);
    thanks->setActive(false);
    rate->ThanksBox = thanks;
    ui::button(d, "RateUs", {{0.5f, 0.0f}, {120, 25}, {210, 64}}, "STORE PAGE", ButtonStyle::Secondary,
               [mms] { mms->OnRateUsStorePressed(); });
    onBackKey(ui::button(d, "RateUsLater", {{0.5f, 0.0f}, {-120, 25}, {210, 64}}, "LATER", ButtonStyle::Muted, 
                         [mms] { mms->OnRateUsLaterPressed(); }));
    d->setActive(false);
    return d;
}

} // namespace

// Builds both layouts up front under one canvas and gives them to the orientation manager. The
// dialogs and the canvas all start inactive, so activating the canvas alone shows neither layout
// until one of them is activated too.
void buildRateUs(MenuBuild& m) {
    auto* c = ui::canvas(*m.scene, "rateUs", 30);
    m.mms->rateUs = c;
    auto* orientation = c->addComponent<RateUsOrientationManager>();
    orientation->LandscapeDialog = ratingDialog(m, c, "LandscapeDialog", {640, 420});
    orientation->PortraitDialog = ratingDialog(m, c, "PortraitDialog", {520, 560});
    c->setActive(false);
}

} // namespace game::mainmenu
