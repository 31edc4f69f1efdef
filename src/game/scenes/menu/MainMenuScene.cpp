// The main menu: the 3D backdrop, the main panel, the truck and driver garages, the mode cards, the
// arena and stunt level grids, and the dialogs (settings, rating, welcome and daily bonus, unlock).
// Each screen is built in its own file beside this one.
#include "engine/audio/AudioSource.hpp"
#include "game/menu/DialogQueue.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/bonus/TimeManagement.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/ServicesObjects.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/services/ConsentScript.hpp"

namespace game {

void buildMainMenuScene(engine::Scene& scene) {
    mainmenu::MenuBuild m;
    m.scene = &scene;
    SoundManager::createIn(scene);
    m.clock = scene.createObject("TimeManagement")->addComponent<TimeManagement>();
    // The handler wakes before the menu controller, which starts the main panel's entrance.
    m.anim = scene.createObject("AnimationHandler")->addComponent<AnimationHandler>();
    auto* controller = scene.createObject("MainMenuScript");
    m.mms = controller->addComponent<MainMenuScript>();
    m.mms->animations = m.anim;

    auto* music = scene.createObject("MenuMusic");
    auto* source = music->addComponent<engine::AudioSource>();
    source->clip = SoundBank::clip("menuMusic");
    source->loop = true;
    source->volume = 0.8f;
    source->ignoreListenerPause = true;
    m.mms->MenuMusic = music;

    using namespace mainmenu;
    buildBackdrop(m);
    buildMainPanel(m);
    buildGarages(m);
    buildModeCards(m);
    buildArena(m);
    buildStunt(m);
    buildUnlockDialog(m);
    buildSettings(m);
    buildSettingsCorner(m);
    buildRateUs(m);
    buildBonuses(m);
    // The game's own privacy notice, above every panel until the player accepts.
    auto* consent = buildConsentNotice(ui::canvas(scene, "ConsentCanvas", 60));
    // A first start brings the notice, the welcome bonus and the daily bonus: one after the other.
    auto* queue = scene.createObject("DialogQueue")->addComponent<DialogQueue>();
    queue->dialogs = {consent->getComponent<ConsentScript>()->consentDailouge, m.mms->WelcomeBonus,
                      scene.findByName("dailyBonusUIObject")};
}

} // namespace game
