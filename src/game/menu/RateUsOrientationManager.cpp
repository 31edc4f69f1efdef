#include "game/menu/RateUsOrientationManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Screen.hpp"

namespace game {

void RateUsOrientationManager::onEnable() {
    // The other variant is left as it was.
    if (engine::Screen::orientation() == engine::ScreenOrientation::Portrait) {
        if (PortraitDialog) PortraitDialog->setActive(true);
    } else if (LandscapeDialog) {
        LandscapeDialog->setActive(true);
    }
}

void RateUsOrientationManager::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("LandscapeDialog", LandscapeDialog)
        .need("PortraitDialog", PortraitDialog);
}

} // namespace game
