#include "game/level/RunOut.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void RunOut::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCheck")) return;
    for (auto* o = &other.gameObject(); o; o = o->parent())
        if (auto* truck = o->getComponent<vehicle::TruckController>()) {
            truck->canControl = false; // a truck without control stands on its brakes
            return;
        }
}

} // namespace game
