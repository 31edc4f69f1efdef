#include "game/vehicles/ShadowControler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void ShadowControler::start() { truck = gameObject().getComponent<vehicle::TruckController>(); }

void ShadowControler::update() {
    if (engine::Time::frameCount() % 4 != 0 || !engine::alive(truck) || !engine::alive(shadow)) return;
    shadow->setActive(truck->frontLeftWheelGrounded());
}

void ShadowControler::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("shadow", shadow);
}

} // namespace game
