/*
 * Advances the shared pulse by one step per update and returns to full size when disabled.
 */
#include "game/services/InstallButtonAnimation.hpp"

#include "game/services/Pulse.hpp"

namespace game {

void InstallButtonAnimation::update() {
    stepPulse(scale, tempFlag);
    setPulseScale(gameObject(), scale);
}

void InstallButtonAnimation::onDisable() {
    scale = 1.0f;
    setPulseScale(gameObject(), scale);
}

} // namespace game
