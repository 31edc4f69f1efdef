#include "game/scenes/menu/DesktopSettingsPanel.hpp"
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"

namespace game::mainmenu {

using ui::ButtonStyle;
namespace palette = ui::palette;

// The settings corner of the main panel, bottom left above the footer: the gear (SettingUp) opens a
// small panel (SettingDown) with the sound and music switches over the dimmed menu; its close button
// folds it away again.
void buildSettingsCorner(MenuBuild& m) {
    auto* mms = m.mms;
    auto* gear = ui::button(mms->menuCanvas, "SettingUp", {{0.0f, 0.0f}, {30, 130}, {84, 84}}, "", ButtonStyle::Icon);
    ui::image(&gear->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {52, 52}}, palette::text, "gear")->raycastTarget = false;
    mms->SettingUp = &gear->gameObject();

    auto* corner = ui::canvas(*m.scene, "SettingDown", 28);
    mms->SettingDown = corner;
    auto* p = ui::panel(corner, "Corner", {{0.0f, 0.0f}, {30, 130}, {320, 270}});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -12}, {300, 44}}, "QUICK SETTINGS", 26, true);
    auto caption = [](engine::Button* b) { return b->gameObject().getComponentInChildren<engine::Text>(true); };
    // The corner opens on its first switch.
    auto* sound = ui::focusedFirst(ui::button(p, "CornerSound", {{0.5f, 1.0f}, {0, -66}, {280, 60}}, "SOUND", ButtonStyle::Secondary,
                                          [mms] { mms->OnCornerSoundPressed(); }));
    auto* music = ui::button(p, "CornerMusic", {{0.5f, 1.0f}, {0, -134}, {280, 60}}, "MUSIC", ButtonStyle::Secondary,
                             [mms] { mms->OnCornerMusicPressed(); });
    mms->CornerSoundText = caption(sound);
    mms->CornerMusicText = caption(music);
    onBackKey(ui::button(p, "OnSettingDownPressed", {{0.5f, 0.0f}, {0, 16}, {200, 56}}, "CLOSE", ButtonStyle::Primary,
                         [mms] { mms->OnSettingDownPressed(); }));
    DesktopSettingsPanel::build(corner);
    gear->addListener([mms] { mms->OnSettingGearPressed(); });
    corner->setActive(false);
}

} // namespace game::mainmenu
