#include "game/vehicles/RepairVehcile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Button.hpp"
#include "vehicle/TruckController.hpp"

namespace game {
namespace {
constexpr float kMarkSeconds = 0.8f;
}

void RepairVehcile::ondownRepair() {
    auto* player = engine::findWithTag("Player");
    if (!player) return;
    vehicleController = player->getComponent<vehicle::TruckController>();
    if (!vehicleController) return;
    vehicleController->repairNow = true;
    markUntil_ = engine::Time::realtimeSinceStartup() + kMarkSeconds;
}

void RepairVehcile::start() { button_ = gameObject().getComponent<engine::Button>(); }

// The press and the release of the button on this object.
void RepairVehcile::update() {
    bool pressed = engine::alive(button_) && button_->pressed();
    if (pressed && !wasPressed_) ondownRepair();
    if (!pressed && wasPressed_) OnUpReapiar();
    wasPressed_ = pressed;
    bool working = engine::alive(vehicleController) && vehicleController->isRepairing();
    // The mark stays for at least kMarkSeconds after an accepted press, and longer while the
    // controller still reports repairing.
    engine::show(repairingMark, working || engine::Time::realtimeSinceStartup() < markUntil_);
}

void RepairVehcile::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("repairIcon", repairIcon)
        .need("repairingMark", repairingMark);
}

} // namespace game
