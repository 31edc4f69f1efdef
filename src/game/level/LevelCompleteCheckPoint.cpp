#include "game/level/LevelCompleteCheckPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "game/hud/GamePlayHud.hpp"

namespace game {

void LevelCompleteCheckPoint::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerCheck")) return;
    auto* hud = scene().findObjectOfType<GamePlayHud>();
    if (gameObject().compareTag("Fall")) {
        if (hud) hud->ShowFailedDialog();
        return;
    }
    if (engine::alive(firWorks)) firWorks->setActive(true);
    engine::log("Level Completed");
    if (hud) hud->ShowLevelCompleteDialog();
}

} // namespace game
