/*
 * Supplies the driver garage's side of the shared garage: it swaps cameras and canvases on entry,
 * swaps them back towards the truck garage on Back, and on go stores the driver index alongside
 * the key the base class writes.
 */
#include "game/menu/CharacterSelectionScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/shell/Constant.hpp"

namespace game {

using engine::show;
std::string CharacterSelectionScript::selectionKey() const { return Constant::SelectedChar; }

void CharacterSelectionScript::showGarage() {
    show(CharSelectionCanvas, true);
    show(CharSelectionCamera, true);
    show(CharSelectionStuff, true);
    show(CarSelectionCam, false);
}

void CharacterSelectionScript::onGo() {
    MenuServices::hideBigBanner();
    MenuServices::topBanner();
    engine::Prefs::setInt("SelectedCharNo", currentChar);
}

void CharacterSelectionScript::BackButton() {
    show(CharSelectionStuff, false);
    show(CharSelectionCanvas, false);
    show(CarSelectionCam, true);
    show(CarSelectionCanvas, true);
}

// Body_no is static and outlives each garage, so it gets a hook that zeroes it.
static engine::ResetHook charBodyReset([] { CharacterSelectionScript::Body_no = 0; });

} // namespace game
