#include "game/level/LevelTrucks.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Gui.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/vehicles/GroundShadow.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/ShadowControler.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "game/vehicles/TruckPrefabs.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

namespace {
// An opponent's shadow glows red after dark (the player's, under the camera, stays a shadow).
void addShadow(engine::GameObject& root, bool glows) {
    auto* shadow = shapes::solid(root.scene(), "Shadow", &root, engine::Mesh::softDisc({4.6f, 7.2f}, engine::Color::white(), 0.5f),
                                 shapes::material("Shadow", engine::Color{0, 0, 0, 0.7f}, {}, engine::Shading::Transparent),
                                 {0, 0.06f, 0});
    auto* ground = shadow->addComponent<GroundShadow>();
    ground->truck = &root;
    if (glows) ground->glow = shapes::material("Glow", engine::Color{1.0f, 0.42f, 0.22f, 1.0f}, {}, engine::Shading::Additive);
    // The controller still takes the shadow away once the front-left wheel leaves the ground, so the
    // ground shadow's fade with height only shows while that wheel is down.
    auto* control = root.addComponent<ShadowControler>();
    control->shadow = shadow;
}

void addRadar(engine::GameObject& root) {
    auto* radar = root.addComponent<RadarSystem>();
    radar->Size = 150.0f;
    radar->Distance = 100.0f;
    radar->PositionAlignment = AlignmentOfRadar::RightTop;
    radar->EnemyTag = {"Enemy"};
    radar->Navtexture = {engine::gui::texture("radar_enemy")};
    radar->NavBG = engine::gui::texture("radar_bg");
    radar->NavCompass = engine::gui::texture("radar_compass");
    radar->radarRotate = engine::gui::texture("radar_sweep");
    radar->MapRotation = true;
    // The radar belongs to the forward view: it makes way while the rear view is on.
    if (auto* health = root.getComponent<HealthScript>())
        health->rearViewChanged = [radar](bool on) {
            if (engine::alive(radar)) radar->setEnabled(!on);
        };
}
} // namespace

engine::Prefab LevelTrucks::player(int index) {
    auto base = TruckPrefabs::player(index, TruckCatalog::health(index));
    return {base.name, [base, index](engine::GameObject& root) {
                base.build(root);
                // The garage's bars are this truck's tuning.
                if (auto* truck = root.getComponent<vehicle::TruckController>()) truck->tuning = TruckCatalog::tuning(index, truck->tuning);
                addShadow(root, false);
                addRadar(root);
            }};
}

engine::Prefab LevelTrucks::opponent(int look, float startingHealth) {
    auto base = TruckPrefabs::opponent(look, startingHealth);
    return {base.name, [base](engine::GameObject& root) {
                base.build(root);
                if (auto* truck = root.getComponent<vehicle::TruckController>()) truck->tuning.engineForce = kOpponentEngineForce;
                addShadow(root, true);
            }};
}

// Reaches only trucks that exist at the time of the call; one instantiated afterwards needs
// canControl set by its spawner.
void LevelTrucks::giveControl(engine::Scene& scene) {
    for (auto* o : scene.objects())
        if (auto* truck = o->getComponent<vehicle::TruckController>()) truck->canControl = true;
}

} // namespace game
