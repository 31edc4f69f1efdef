// The main panel: header with the coin count, logo, Play and Continue, and the footer of settings, rating, more
// games, daily bonus and free coins.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/VideoOfferButton.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/scenes/ServicesObjects.hpp"

namespace game::mainmenu {

using ui::ButtonStyle;
namespace palette = ui::palette;

void buildMainPanel(MenuBuild& m) {
    auto* c = ui::canvas(*m.scene, "menuCanvas", 10);
    m.mms->menuCanvas = c;

    auto* top = belowTopBanner(c);
    auto* header = bar(top, "MenuHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    m.anim->MenuHeader = rectOf(header);
    ui::label(header, "Title", {{0.0f, 0.5f}, {40, 0}, {520, 80}}, "BRAKESTORM", 44, true, engine::TextAlign::MiddleLeft);

    auto* coins = coinBox(top, "Coins", {{1.0f, 1.0f}, {260, -50}, {240, 64}}, &m.mms->CoinsText, "CoinsText");
    rectOf(coins)->pivot = {0.5f, 0.5f};
    m.mms->Coins = coins;
    m.mms->StoreCash = m.mms->CoinsText;
    m.anim->Coins = rectOf(coins);
    m.anim->coinsText = m.mms->CoinsText;
    m.anim->coinsSwitch = {120, 260, 410, 580, 760, 930};

    // The header carries the name; the logo's place holds the tagline alone.
    auto* logo = ui::label(c, "Logo", {{0.5f, 0.62f}, {0, 0}, {900, 60}}, "Big wheels. Bigger wrecks.", 34, true);
    logo->gameObject().setActive(false);
    m.anim->Logo = &logo->gameObject();

    // Play (the garages, the mode and the level) and beside it Continue, which starts the next level
    // at once; the keyboard and gamepad focus starts on Play.
    auto* play = ui::node(c, "play", {{0.5f, 0.36f}, {0, 0}, {700, 120}});
    m.mms->play = play;
    auto* playBtn = growingButton(play, "PlayBtn", {{0.5f, 0.5f}, {-175, 0}, {320, 110}}, "PLAY", ButtonStyle::Primary,
                                  [mms = m.mms] { mms->Play(); });
    playBtn->focusFirst = true;
    m.anim->PlayBtn = rectOf(playBtn);
    pulse(&playBtn->gameObject());
    auto* continueBtn = growingButton(play, "ContinueBtn", {{0.5f, 0.5f}, {175, 0}, {320, 110}}, "CONTINUE",
                                      ButtonStyle::Secondary, [mms = m.mms] { mms->Continue(); });
    m.anim->ContinueBtn = rectOf(continueBtn);
    rectOf(continueBtn->gameObject().find("Text"))->anchoredPosition.y = 14;
    m.mms->ContinueLine = ui::label(&continueBtn->gameObject(), "ContinueLine", {{0.5f, 0.5f}, {0, -28}, {300, 36}}, "", 24, true);
    m.mms->ContinueLine->raycastTarget = false;
    buildCrossPromoIcon(c, {{1.0f, 0.5f}, {-110, -150}, {170, 230}});

    auto* footer = bar(c, "MenuFooter", 0.0f, {0.5f, 0.5f}, -80, 100);
    m.anim->MenuFooter = rectOf(footer);
    auto* mms = m.mms;
    auto footerButton = [&](const std::string& name, float x, const std::string& caption, ButtonStyle style,
                            std::function<void()> fn) {
        return growingButton(footer, name, {{0.5f, 0.5f}, {x, 0}, {190, 72}}, caption, style, std::move(fn));
    };
    m.anim->SettingsBtn = rectOf(footerButton("SettingsBtn", -480, "SETTINGS", ButtonStyle::Secondary, [mms] { mms->OnSettingPresssed(); }));
    m.anim->RateusBtn = rectOf(footerButton("RateusBtn", -270, "RATE US", ButtonStyle::Secondary, [mms] { mms->RateUsPressed(); }));
    m.anim->MoregamesBtn = rectOf(footerButton("MoregamesBtn", -60, "MORE GAMES", ButtonStyle::Secondary, [mms] { mms->MoregamesPressed(); }));
    auto* daily = footerButton("DailybonusBtn", 150, "DAILY BONUS", ButtonStyle::Primary, {});
    m.anim->DailybonusBtn = rectOf(daily);
    pulse(&daily->gameObject());
    ui::button(footer, "showRewardedVideo", {{0.5f, 0.5f}, {420, 0}, {250, 72}}, "FREE COINS", ButtonStyle::Primary,
               [mms] { mms->showRewardedVideo(); })
        ->gameObject()
        .addComponent<VideoOfferButton>();

    auto* cash = ui::panel(c, "cashAnimation", {{0.5f, 0.55f}, {0, 0}, {300, 90}});
    ui::image(cash, "CoinIcon", {{0.0f, 0.5f}, {20, 0}, {56, 56}}, palette::gold, "coin");
    ui::label(cash, "Amount", {{0.5f, 0.5f}, {30, 0}, {200, 80}}, "+500", 44, true)->color = palette::gold;
    cash->setActive(false);
    m.mms->cashAnimation = cash;

    auto* toast = ui::panel(c, "storeToast", {{0.5f, 0.0f}, {0, 150}, {560, 64}});
    ui::label(toast, "Text", {{0.5f, 0.5f}, {0, 0}, {540, 60}}, "", 28, true);
    toast->setActive(false);
    m.mms->storeToast = toast;
}

} // namespace game::mainmenu
