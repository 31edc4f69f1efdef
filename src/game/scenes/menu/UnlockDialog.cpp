// The dialog that offers the next arena level for a rewarded video.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/VideoOfferButton.hpp"

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;

void buildUnlockDialog(MenuBuild& m) {
    auto* mms = m.mms;
    GameObject* panel = nullptr;
    auto* d = dialog(*m.scene, "UnlockDialog", 40, {620, 340}, "UNLOCK NEXT LEVEL", &panel);
    mms->UnlockDialog = d;
    ui::label(panel, "Text", {{0.5f, 0.58f}, {0, 0}, {560, 90}}, "Watch a short video to open the next level.", 28);
    auto* unlock = ui::button(panel, "UnlockNextLevel", {{0.5f, 0.0f}, {120, 30}, {260, 70}}, "UNLOCK", ButtonStyle::Primary,
                              [mms] { mms->WatchVideoToUnlockNextLevel(); });
    // UNLOCK when a video can be had, else LATER (the first of the two in reach takes the focus).
    unlock->focusFirst = true;
    unlock->gameObject().addComponent<VideoOfferButton>()->allowed = MainMenuScript::CanUnlockNextLevel;
    mms->UnlockLevelWatchVideoButton->addComponent<VideoOfferButton>()->allowed = MainMenuScript::CanUnlockNextLevel;
    ui::focusedFirst(onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {-160, 30}, {200, 70}}, "LATER", ButtonStyle::Secondary,
                                      [mms] { mms->CloseUnlockDialog(); })));
    mms->UnlockLevelWatchVideoButton->getComponent<engine::Button>()->addListener([mms] { mms->OnUnlockLevelWatchVideoPressed(); });
}

} // namespace game::mainmenu
