#include "game/scenes/ServicesObjects.hpp"

#include "engine/core/Scene.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSInterestitials.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSRewardedInterestitial.hpp"
#include "game/services/CSRewardedVideo.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/ConsentScript.hpp"
#include "game/services/EmptyStarModel.hpp"
#include "game/services/IconAds.hpp"
#include "game/services/InstallButtonAnimation.hpp"
#include "game/services/QxAnalytics.hpp"
#include "game/services/RateUSManager.hpp"
#include "game/services/ServicesSettings.hpp"
#include "game/shell/Constant.hpp"

namespace game {
namespace {
// Above the game's canvases, below the ad network's own overlays.
constexpr int kServicesCanvasOrder = 900;

void buildCrossPromoPanel(CSUtility& cs, engine::GameObject* root) {
    auto* panel = ui::screen(root, "CPInter", true);
    cs.CPInter = panel;
    cs.CPImage = ui::image(panel, "CPImage", {{0.5f, 0.5f}, {0, 30}, {880, 495}}, engine::Color::white());
    auto* clickable = ui::node(panel, "CPImageClickable", {{0.5f, 0.5f}, {0, 30}, {880, 495}});
    clickable->addComponent<engine::Image>()->color = engine::Color::clear();
    clickable->addComponent<engine::Button>();
    cs.CPImageClickable = clickable;
    cs.CPInstallButton = ui::button(panel, "CPInstall", {{0.5f, 0.5f}, {0, -290}, {300, 80}}, "INSTALL", ui::ButtonStyle::Primary);
    cs.CPInstallButton->gameObject().addComponent<InstallButtonAnimation>();
    cs.CPAdClose = ui::button(panel, "crossImage", {{1.0f, 1.0f}, {-60, -50}, {80, 80}}, "X", ui::ButtonStyle::Icon);
    cs.CPAdClose->shortcuts = {engine::Key::Back};
    // Everything else on the panel leaves for the store: the close takes the focus once it shows.
    cs.CPAdClose->focusFirst = true;
    cs.crossImage = &cs.CPAdClose->gameObject();
    cs.crossImage->setActive(false);
    auto* countdown = ui::panel(panel, "CrossAdTimer", {{1.0f, 1.0f}, {-60, -50}, {80, 80}});
    cs.timerText = ui::label(countdown, "timerText", {{0.5f, 0.5f}, {0, 0}, {80, 80}}, "3", 36, true);
    cs.CrossAdTimer = countdown;
    countdown->setActive(false);
    panel->setActive(false);
}

void buildRateUsDialog(CSUtility& cs, engine::GameObject* root) {
    auto* dialog = ui::screen(root, "RateUsDialog", true);
    cs.RateUsDialog = dialog;
    // The manager sits on the dialog itself, so that every offer starts it afresh.
    auto* manager = dialog->addComponent<RateUSManager>();
    auto* box = ui::panel(dialog, "Panel", {{0.5f, 0.5f}, {0, 0}, {720, 400}});
    manager->parentObj = dialog;
    ui::label(box, "Title", {{0.5f, 0.85f}, {0, 0}, {660, 60}}, "Enjoying Brakestorm?", 40, true);
    ui::label(box, "Prompt", {{0.5f, 0.7f}, {0, 0}, {660, 40}}, "Tap the stars to rate the game", 26);
    for (int i = 1; i <= 5; ++i) {
        auto* star = ui::button(box, "Star" + std::to_string(i), {{0.5f, 0.48f}, {(i - 3) * 110.0f, 0}, {90, 90}}, "",
                                ui::ButtonStyle::Icon);
        auto* filled = ui::image(&star->gameObject(), "Filled", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, ui::palette::gold);
        filled->cornerRadius = 35.0f;
        filled->raycastTarget = false;
        manager->filledStars.push_back(&filled->gameObject());
        star->focusFirst = i == 5;
        auto* model = star->gameObject().addComponent<EmptyStarModel>();
        model->manager = manager;
        model->currentIndex = i;
    }
    manager->NotNowBtn = ui::button(box, "NotNowBtn", {{0.5f, 0.0f}, {0, 70}, {260, 76}}, "Not Now", ui::ButtonStyle::Secondary);
    manager->NotNowBtn->shortcuts = {engine::Key::Back};
    if (auto* caption = manager->NotNowBtn->gameObject().find("Text")) {
        caption->name = "NotNowButtonTxt";
        manager->NotNowButtonTxt = caption->getComponent<engine::Text>();
    }
    dialog->setActive(false);
}
} // namespace

void buildServicesObjects(engine::Scene& scene) {
    const auto& settings = ServicesSettings::shared();

    scene.createObject("QxAnalytics")->addComponent<QxAnalytics>();

    auto* root = ui::canvas(scene, "CSUtility", kServicesCanvasOrder);
    auto* cs = root->addComponent<CSUtility>();
    settings.applyTo(*cs);
    cs->interestitials = scene.createObject("CSInterestitials", root)->addComponent<CSInterestitials>();
    cs->rewardedVideo = scene.createObject("CSRewardedVideo", root)->addComponent<CSRewardedVideo>();
    cs->rewardedInterestitial = scene.createObject("CSRewardedInterestitial", root)->addComponent<CSRewardedInterestitial>();
    cs->openAds = scene.createObject("CSOpenAds", root)->addComponent<CSOpenAds>();
    settings.applyTo(*cs->openAds);
    auto* backdrop = ui::screen(root, "OpenAdBG", false);
    backdrop->addComponent<engine::Image>()->color = engine::Color::rgb(12, 13, 16);
    backdrop->setActive(false);
    cs->OpenAdBG = backdrop;
    buildCrossPromoPanel(*cs, root);
    buildRateUsDialog(*cs, root);

    cs->banners = scene.createObject("CSBanners")->addComponent<CSBanners>();
    settings.applyTo(*cs->banners);
    cs->reviewManager = scene.createObject("CSOrchardPlayReviewManager")->addComponent<CSOrchardPlayReviewManager>();
    settings.applyTo(*cs->reviewManager);
}

engine::GameObject* buildCrossPromoIcon(engine::GameObject* parent, const ui::Place& place) {
    // The whole widget pulses; it hides itself when there is nothing to promote.
    auto* holder = ui::node(parent, "CrossPromoIcon", place);
    // Inactive while it is put together and switched on at the end, so that IconAds has its
    // picture before the widget goes live.
    holder->setActive(false);
    auto* icon = holder->addComponent<IconAds>();
    // Picture and install button call the same handler. The captured pointer belongs to a
    // component on their own parent, so it lasts as long as they do.
    auto* picture = ui::button(holder, "CPIcon", {{0.5f, 0.5f}, {0, 35}, {150, 150}}, "", ui::ButtonStyle::Icon,
                               [icon] { icon->onAdClicked(); });
    // The parts sit at fixed offsets from the holder's centre, from about -109 to 110 in height,
    // and do not scale with the size given in place.
    icon->CPImage = ui::image(&picture->gameObject(), "Picture", {{0.5f, 0.5f}, {0, 0}, {136, 136}}, engine::Color::white());
    icon->CPImage->raycastTarget = false;
    ui::button(holder, "IconInstall", {{0.5f, 0.5f}, {0, -85}, {150, 48}}, "INSTALL", ui::ButtonStyle::Primary,
               [icon] { icon->onAdClicked(); });
    holder->setActive(true);
    return holder;
}

engine::GameObject* buildConsentNotice(engine::GameObject* canvas) {
    const auto& settings = ServicesSettings::shared();
    auto* holder = ui::screen(canvas, "ConsentScript", false);
    auto* consent = holder->addComponent<ConsentScript>();
    consent->TermConditionsLink = settings.terms;
    consent->PrivacyPolicyLink = settings.privacyPolicy;
    auto* dialog = ui::screen(holder, "consentDailouge", true);
    consent->consentDailouge = dialog;
    auto* box = ui::panel(dialog, "Panel", {{0.5f, 0.5f}, {0, 0}, {820, 460}});
    // It can come up over the bonus dialogs: nearly opaque, so their texts do not show through.
    box->getComponent<engine::Image>()->color = ui::palette::panel.withAlpha(0.97f);
    ui::label(box, "Title", {{0.5f, 0.9f}, {0, 0}, {760, 60}}, "Your privacy", 40, true);
    ui::label(box, "Body", {{0.5f, 0.68f}, {0, 0}, {760, 110}},
              "Brakestorm shows adverts and counts how the game is played to keep it free. "
              "Read how we handle your data below.", 24);
    ui::button(box, "openPrivacyPolicy", {{0.5f, 0.45f}, {-170, 0}, {300, 56}}, "Privacy policy", ui::ButtonStyle::Secondary,
               [consent] { consent->openPrivacyPolicy(); });
    ui::button(box, "openTermPolicy", {{0.5f, 0.45f}, {170, 0}, {300, 56}}, "Terms", ui::ButtonStyle::Secondary,
               [consent] { consent->openTermPolicy(); });
    ui::button(box, "No", {{0.5f, 0.0f}, {-170, 34}, {300, 76}}, "Not now", ui::ButtonStyle::Muted, [consent] { consent->No(); })
        ->shortcuts = {engine::Key::Back};
    // The focus starts on an answer, never on a link that leaves the game.
    ui::button(box, "Yes", {{0.5f, 0.0f}, {170, 34}, {300, 76}}, "Accept", ui::ButtonStyle::Primary, [consent] { consent->Yes(); })
        ->focusFirst = true;
    dialog->setActive(false);
    return holder;
}

} // namespace game
