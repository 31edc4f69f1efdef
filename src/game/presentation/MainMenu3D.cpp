#include "game/presentation/MainMenu3D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "game/presentation/SmoothFollowMainMenu.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void MainMenu3D::start() { Menu = engine::findWithTag("Menu"); }

void MainMenu3D::onCollisionEnter(const engine::Collision&) {
    // The flag is not cleared again, so further contacts cannot start a second routine.
    if (isCollison) return;
    isCollison = true;
    if (auto* ai = gameObject().getComponent<vehicle::DrivingAI>()) ai->setEnabled(false);
    if (auto* truck = gameObject().getComponent<vehicle::TruckController>()) truck->minEngineSoundPitch = 0.35f;
    startRoutine(StartCamraRotation());
}

engine::Routine MainMenu3D::StartCamraRotation() {
    co_await engine::seconds(3.0);
    // Searched for after the wait, so a missing camera just ends the routine.
    if (auto* cam = engine::findWithTag("MainCamera"))
        if (auto* follow = cam->getComponent<SmoothFollowMainMenu>()) follow->switchTarget();
}

void MainMenu3D::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("AnotherCar", AnotherCar);
}

} // namespace game
