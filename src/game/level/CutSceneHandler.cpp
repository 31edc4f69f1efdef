#include "game/level/CutSceneHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "game/level/AnimationEventScript.hpp"
#include "engine/render/Animator.hpp"

namespace game {

void CutSceneHandler::RobotStop() {
    if (engine::alive(RobotAnim)) RobotAnim->setBool("Idle", true);
    if (engine::alive(Fader)) Fader->setActive(true);
}

void CutSceneHandler::PlayOut() {
    RobotStop();
    if (engine::alive(Events)) Events->Diable_CutsceneObjects();
}

void CutSceneHandler::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("RobotAnim", RobotAnim)
        .need("Fader", Fader)
        .need("Events", Events);
}

} // namespace game
