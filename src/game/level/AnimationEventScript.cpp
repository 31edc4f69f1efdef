#include "game/level/AnimationEventScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Animator.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void AnimationEventScript::Enable_camera_animator() {
    if (!engine::alive(CameraAnim)) return;
    if (auto* animator = CameraAnim->getComponent<engine::Animator>()) animator->setBool("Ischange", true);
}

void AnimationEventScript::Diable_CutsceneObjects() {
    if (handedOver_) return;
    handedOver_ = true;
    if (engine::alive(Vehicle_to_active)) {
        Vehicle_to_active->setActive(true);
        for (auto* truck : Vehicle_to_active->getComponentsInChildren<vehicle::TruckController>(true)) truck->setEnabled(true);
        for (auto* ai : Vehicle_to_active->getComponentsInChildren<vehicle::DrivingAI>(true)) ai->setEnabled(true);
    }
    if (engine::alive(CarAnimation)) CarAnimation->setActive(false);
    gameObject().setActive(false);
}

void AnimationEventScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("CameraAnim", CameraAnim)
        .need("CarAnimation", CarAnimation);
}

} // namespace game
