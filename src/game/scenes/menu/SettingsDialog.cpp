// The settings dialog: the sound and music switches over a dimmed menu.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"

#include <functional>
#include <string>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

void buildSettings(MenuBuild& m) {
    auto* mms = m.mms;
    auto* bgCanvas = ui::canvas(*m.scene, "SettingBG", 25);
    bgCanvas->addComponent<engine::Image>()->color = palette::dim;
    bgCanvas->setActive(false);
    mms->SettingBG = bgCanvas;

    auto* c = ui::canvas(*m.scene, "Setting", 30);
    mms->Setting = c;
    auto* p = ui::panel(c, "Panel", {{0.5f, 0.5f}, {0, 0}, {560, 380}});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -20}, {500, 60}}, "SETTINGS", 40, true);
    auto toggle = [&](const std::string& name, float y, const std::string& caption, const std::string& icon,
                      GameObject** on, GameObject** off, std::function<void()> fn) {
        ui::label(p, caption + "Label", {{0.0f, 1.0f}, {60, y}, {200, 60}}, caption, 30, true, engine::TextAlign::MiddleLeft);
        auto* b = ui::button(p, name, {{1.0f, 1.0f}, {-60, y}, {200, 70}}, "", ButtonStyle::Icon, std::move(fn));
        // Settings open on their first switch: what the player came to change.
        b->focusFirst = name == "OnSoundPressed";
        auto* onIcon = ui::node(&b->gameObject(), name == "OnSoundPressed" ? "SoundON" : "MusicON", {{0.5f, 0.5f}, {0, 0}, {200, 70}});
        ui::image(onIcon, "Icon", {{0.0f, 0.5f}, {20, 0}, {44, 44}}, palette::good, icon)->raycastTarget = false;
        ui::label(onIcon, "Text", {{0.5f, 0.5f}, {25, 0}, {120, 60}}, "ON", 28, true);
        auto* offIcon = ui::node(&b->gameObject(), name == "OnSoundPressed" ? "SoundOff" : "MusicOFF", {{0.5f, 0.5f}, {0, 0}, {200, 70}});
        ui::image(offIcon, "Icon", {{0.0f, 0.5f}, {20, 0}, {44, 44}}, palette::muted, icon)->raycastTarget = false;
        ui::label(offIcon, "Text", {{0.5f, 0.5f}, {25, 0}, {120, 60}}, "OFF", 28, true);
        offIcon->setActive(false);
        *on = onIcon;
        *off = offIcon;
    };
    toggle("OnSoundPressed", -120, "Sound", "speaker", &mms->SoundON, &mms->SoundOff, [mms] { mms->OnSoundPressed(); });
    toggle("OnMusicPressed", -210, "Music", "music", &mms->MusicON, &mms->MusicOFF, [mms] { mms->OnMusicPressed(); });
    onBackKey(ui::button(p, "OnSettingBackPressed", {{0.5f, 0.0f}, {0, 30}, {220, 64}}, "CLOSE", ButtonStyle::Primary,
                         [mms] { mms->OnSettingClosePressed(); }));
    c->setActive(false);
}

} // namespace game::mainmenu
