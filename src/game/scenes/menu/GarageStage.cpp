/*
 * Builds a garage's scenery, lights, models and camera under one root object, and attaches the
 * turntable display to it. buildStage creates the objects, lets the caller's buildModel fill the
 * five slots, and returns the pointers with both the root and the camera switched off.
 * showOnTurntable comes later, because it puts the name label on the stats panel of an interface
 * that must exist by then.
 */
#include "game/scenes/menu/GarageStage.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/presentation/GarageTurntable.hpp"

namespace game::mainmenu {

using engine::GameObject;

// The list of names is taken by value and moved into the component, so the caller's own list is
// left alone. The label starts empty.
void showOnTurntable(const GarageStage& stage, GameObject* statsPanel, const std::string& labelName,
                     std::vector<std::string> names, float startYaw) {
    auto* show = stage.root->addComponent<GarageTurntable>();
    show->container = stage.container;
    show->platform = stage.turntable;
    show->names = std::move(names);
    show->startYaw = startYaw;
    show->nameLabel = ui::label(statsPanel, labelName, {{0.5f, 1.0f}, {0, -10}, {360, 44}}, "", 32, true);
}

GarageStage buildStage(engine::Scene& scene, const std::string& rootName, const std::string& stuffName,
                 const std::string& containerName, const std::string& cameraName, const std::string& slotPrefix,
                 glm::vec3 at, const std::function<void(GameObject&, int)>& buildModel) {
    GarageStage s;
    s.root = scene.createObject(rootName);
    s.root->transform.setPosition(at);
    s.stuff = scene.createObject(stuffName, s.root);
    shapes::solid(scene, "Floor", s.stuff, engine::Mesh::box({30, 0.4f, 30}, 1, engine::Color::rgb(70, 72, 78)),
                  shapes::material("garageFloor", engine::Color::white(), "concrete", engine::Shading::Lit, 4), {0, -0.2f, 0});
    shapes::solid(scene, "RollerDoor", s.stuff, engine::Mesh::box({14, 8, 0.4f}, 1, engine::Color::white()),
                  shapes::material("door", engine::Color::rgb(160, 165, 175), "metal", engine::Shading::Lit, 3), {0, 4, 9});
    // A calm platform: a dark plinth, a steel disc that turns with the model, a thin warm rim.
    shapes::solid(scene, "Plinth", s.stuff, uprightCylinder(5.6f, 0.18f, engine::Color::rgb(38, 40, 46)),
                  shapes::material("plinth", engine::Color::white()), {0, 0, 0});
    // Returned separately from the container, because showOnTurntable passes it on as the
    // platform. At 0.3 high it rises above the 0.18 plinth.
    s.turntable = shapes::solid(scene, "Turntable", s.stuff, uprightCylinder(5.0f, 0.3f, engine::Color::rgb(92, 96, 104)),
                                shapes::material("turntable", engine::Color::white()), {0, 0, 0});
    // A child of the turntable, so it turns along with it. It is 0.08 wider in radius, so it shows
    // as a thin edge around the disc.
    shapes::solid(scene, "Rim", s.turntable, uprightCylinder(5.08f, 0.12f, engine::Color::rgb(165, 88, 32)),
                  shapes::material("turntableRim", engine::Color::white()), {0, 0.1f, 0});
    for (float x : {-6.0f, 6.0f}) {
        auto* spot = scene.createObject("Spot", s.stuff);
        auto* light = spot->addComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->range = 25;
        light->intensity = 1.15f;
        light->color = engine::Color::rgb(255, 236, 200);
        // Position and aim are world coordinates, hence at is added, whereas the solids above are
        // placed relative to their parent.
        spot->transform.setPosition(at + glm::vec3(x, 9, -4));
        spot->transform.lookAt(at);
    }
    s.container = scene.createObject(containerName, s.root);
    // The container gets nothing but these slots, so its child i is the slot that buildModel
    // filled for index i.
    for (int i = 0; i < 5; ++i) buildModel(*scene.createObject(slotPrefix + std::to_string(i), s.container), i);
    s.camera = scene.createObject(cameraName, s.root);
    s.camera->addComponent<engine::Camera>()->fieldOfView = 45.0f;
    // Far enough back, and aimed high enough, that the tallest truck stands clear below its name.
    s.camera->transform.setPosition(at + glm::vec3(-9.1f, 6.4f, -15.6f));
    s.camera->transform.lookAt(at + glm::vec3(0, 2.5f, 0));
    // The camera is switched off by itself as well as through the root, so showing the stage takes
    // two steps: activating the root alone leaves the camera off.
    s.camera->setActive(false);
    s.root->setActive(false);
    return s;
}

} // namespace game::mainmenu
