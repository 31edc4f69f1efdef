#include "game/vehicles/RepairVehcile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void RepairVehcile::ondownRepair() {
    auto* player = engine::findWithTag("Player");
    if (!player) return;
    if (auto* truck = player->getComponent<vehicle::TruckController>()) truck->repairNow = true;
}

void RepairVehcile::start() { button_ = gameObject().getComponent<engine::Button>(); }

// The press and the release of the button on this object.
void RepairVehcile::update() {
    bool pressed = engine::alive(button_) && button_->pressed();
    if (pressed && !wasPressed_) ondownRepair();
    if (!pressed && wasPressed_) OnUpReapiar();
    wasPressed_ = pressed;
}

} // namespace game
