/*
 * Switches the menu between the garage and the level selection by showing and hiding their cameras
 * and canvases, and saves the current car when the player goes on.
 */
#include "game/menu/CarSelectionScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/shell/Constant.hpp"

namespace game {

using engine::show;
std::string CarSelectionScript::selectionKey() const { return Constant::SelectedCar; }

void CarSelectionScript::showGarage() {
    show(CarSelectionCanvas, true);
    show(CarSelectionCamera, true);
    // The dressing comes back too: Back hid it, and nothing else would show it again.
    show(CarSelectionStuff, true);
    show(mainMenuCamera, false);
}

void CarSelectionScript::onGo() {
    MenuServices::hideBanner();
    // The index has a key of its own, apart from the one selectionKey() returns.
    engine::Prefs::setInt("SelectedCarNo", currentCar);
}

void CarSelectionScript::BackButton() {
    writeCoins(coins());
    show(CarSelectionCamera, false);
    show(mainMenuCamera, true);
    show(CarSelectionCanvas, false);
    show(LevelSelectionCanvas, true);
    show(CarSelectionStuff, false);
    if (engine::alive(MMS)) show(MMS->mainBackground, true);
}

// Body_no is static and would keep its value, so the hook puts it back to 0.
static engine::ResetHook carBodyReset([] { CarSelectionScript::Body_no = 0; });

} // namespace game
