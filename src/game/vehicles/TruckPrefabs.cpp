/*
 * Describes trucks as prefabs, each a name and a function that furnishes a root object when it is
 * run. The function first has TruckModels build the parts, then wires those parts into the game
 * components. Player and opponent trucks share the health and wreck setup, while denting and
 * ramming are added to opponents alone.
 */
#include "game/vehicles/TruckPrefabs.hpp"

#include "engine/core/GameObject.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/RammingBehaviour.hpp"
#include "game/vehicles/WreckEffects.hpp"
#include "vehicle/Headlights.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"

#include <string>

namespace game {

namespace {
// Expects parts from a finished build, because it only hands their pointers on to HealthScript and
// WreckEffects.
HealthScript* addHealth(engine::GameObject& root, const vehicle::TruckParts& parts, float startingHealth) {
    auto* h = root.addComponent<HealthScript>();
    h->startingHealth = startingHealth;
    // HealthScript::start() sets this again from startingHealth; setting it here too keeps
    // healthRatio() at 1 before start() has run.
    h->currentHealth = startingHealth;
    h->destroyedObjects = parts.wreck;
    h->NotDestroyedObjects = parts.body;
    h->HealthBar = parts.healthBar;
    h->SmokeParticle = parts.smoke;
    h->Wheel = parts.wheels;
    h->BackCameraObject = parts.backCamera;
    // Effects are off when the saved switch says so (1 means off).
    if (parts.controller) parts.controller->audioEnabled = !Constant::GetSoundStatus();
    auto* wreck = root.addComponent<WreckEffects>();
    wreck->bodyMeshes = parts.bodyMeshes;
    wreck->wreck = parts.wreck;
    // A truck built without a health bar gets a null frame here instead of a null dereference.
    wreck->healthBarFrame = parts.healthBar ? parts.healthBar->parent() : nullptr;
    return h;
}
} // namespace

engine::Prefab TruckPrefabs::player(int index, float startingHealth) {
    // The captures are copies, so the function can run after player() has returned. Index 2 gives
    // the name "PlayerTruck2".
    return {"PlayerTruck" + std::to_string(index), [index, startingHealth](engine::GameObject& root) {
                auto parts = vehicle::TruckModels::build(root, vehicle::TruckModels::playerLook(index), vehicle::TruckRole::Player);
                addHealth(root, parts, startingHealth);
                vehicle::Headlights::fit(parts);
            }};
}

engine::Prefab TruckPrefabs::opponent(int look, float startingHealth) {
    return {"EnemyTruck" + std::to_string(look), [look, startingHealth](engine::GameObject& root) {
                auto parts = vehicle::TruckModels::build(root, vehicle::TruckModels::opponentLook(look), vehicle::TruckRole::Opponent);
                addHealth(root, parts, startingHealth);
                vehicle::Headlights::fit(parts);
                auto* dents = root.addComponent<EnemyDamage>();
                // EnemyDamage has this off by default, so it must be switched on here.
                dents->useDamage = true;
                dents->deformableMeshFilters = parts.bodyMeshes;
                // The wheel array runs front left, front right, rear left, rear right. All four
                // entries are dereferenced unchecked, so the build must supply every one.
                dents->FrontLeftWheelTransform = &parts.wheel[0]->transform;
                dents->FrontRightWheelTransform = &parts.wheel[1]->transform;
                dents->RearLeftWheelTransform = &parts.wheel[2]->transform;
                dents->RearRightWheelTransform = &parts.wheel[3]->transform;
                // Its awake() is the only place that looks up the driving AI and the controller,
                // so both must already be on the root by then.
                root.addComponent<RammingBehaviour>();
            }};
}

engine::Prefab TruckPrefabs::showcase(int index) {
    return {"ShowcaseTruck" + std::to_string(index), [index](engine::GameObject& root) {
                // The returned parts are dropped: a showcase truck gets no health, wreck effects
                // or headlight fitting from here.
                vehicle::TruckModels::build(root, vehicle::TruckModels::playerLook(index), vehicle::TruckRole::Showcase);
            }};
}

} // namespace game
