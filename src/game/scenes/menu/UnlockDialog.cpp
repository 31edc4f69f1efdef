// The dialog that offers the next arena level for a rewarded video.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/LockedButtonController.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/menu/VideoOfferButton.hpp"
#include "game/menu/levelContainer.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;

namespace {

// Unlocks the next level in the open menu; then every grid and overlay looks again, so the opened
// level is playable at once.
void unlockNextLevel() {
    auto* mms = MainMenuScript::instance;
    if (!mms) return;
    mms->UnlockNextLevel();
    for (auto* o : mms->scene().objects()) {
        if (auto* grid = o->getComponent<levelContainer>()) grid->RefreshLevelIntractability();
        if (auto* lock = o->getComponent<LockedButtonController>()) lock->refreshLevel();
    }
}

} // namespace

void buildUnlockDialog(MenuBuild& m) {
    auto* mms = m.mms;
    GameObject* panel = nullptr;
    auto* d = dialog(*m.scene, "UnlockDialog", 40, {620, 340}, "UNLOCK NEXT LEVEL", &panel);
    mms->UnlockDialog = d;
    ui::label(panel, "Text", {{0.5f, 0.58f}, {0, 0}, {560, 90}}, "Watch a short video to open the next level.", 28);
    auto* unlock = ui::button(panel, "UnlockNextLevel", {{0.5f, 0.0f}, {120, 30}, {260, 70}}, "UNLOCK", ButtonStyle::Primary, [] {
        // The video may end after the menu was left: the reward goes to the menu open by then, if any.
        MenuServices::rewardedVideo(unlockNextLevel);
    });
    auto stillLocked = [] { return Constant::currentLevel < Constant::kArenaLevels; };
    unlock->gameObject().addComponent<VideoOfferButton>()->allowed = stillLocked;
    mms->UnlockLevelWatchVideoButton->addComponent<VideoOfferButton>()->allowed = stillLocked;
    auto* sound = m.sound;
    onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {-160, 30}, {200, 70}}, "LATER", ButtonStyle::Secondary, [d, sound] {
        sound->PlaySound(sounds::ButtonClick);
        d->setActive(false);
    }));
    mms->UnlockLevelWatchVideoButton->getComponent<engine::Button>()->addListener([d, sound] {
        sound->PlaySound(sounds::ButtonClick);
        d->setActive(true);
    });
}

} // namespace game::mainmenu
