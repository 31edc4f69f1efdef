#include "game/level/GhostTruck.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "vehicle/SeeThrough.hpp"
#include "vehicle/TruckModels.hpp"

#include <algorithm>

namespace game {

void GhostTruck::showAt(size_t step) {
    if (!run || run->steps.empty()) return;
    if (step < run->steps.size()) {
        transform().setPosition(run->steps[step].position);
        transform().setRotation(run->steps[step].rotation);
    } else {
        transform().setPosition(run->finishPosition);
        transform().setRotation(run->finishRotation);
    }
}

GhostTruck* GhostTruck::build(engine::Scene& scene, std::shared_ptr<const GhostRun> run, int look, bool seeThrough) {
    auto* root = scene.createObject(seeThrough ? "Ghost" : "ReplayTruck");
    vehicle::TruckModels::build(*root, vehicle::TruckModels::playerLook(std::clamp(look, 0, vehicle::TruckModels::kPlayerTrucks - 1)),
                                vehicle::TruckRole::Showcase);
    if (seeThrough) {
        // Faded once and never given back: the ghost's materials stay see-through copies.
        vehicle::SeeThrough fade;
        fade.alpha = kAlpha;
        fade.fade(*root);
    }
    auto* ghost = root->addComponent<GhostTruck>();
    ghost->run = std::move(run);
    ghost->showAt(0);
    root->setActive(false);
    return ghost;
}

} // namespace game
