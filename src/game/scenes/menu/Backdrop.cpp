// The 3D arena behind the menu: trucks roaming under the driving AI and the camera that follows them.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/presentation/MainMenu3D.hpp"
#include "game/presentation/SmoothFollowMainMenu.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"
#include "vehicle/WaypointRoute.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace game::mainmenu {

// Builds the arena, then the trucks and lastly the camera, because the camera needs the finished
// list of trucks. It has to run before buildGarages, which looks up the camera made here by its
// name, mainMenuCamera.
void buildBackdrop(MenuBuild& m) {
    auto& scene = *m.scene;
    auto& sky = engine::RenderSettings::current();
    // The reference points at the shared render settings, so assigning a fresh object first clears
    // whatever was set before, and the lines below change only the sky and fog on top of the
    // defaults.
    sky = engine::RenderSettings{};
    sky.sky = engine::SkyKind::Dusk;
    sky.skyTop = engine::Color::rgb(60, 80, 150);
    sky.skyHorizon = engine::Color::rgb(245, 170, 110);
    sky.fogColor = engine::Color::rgb(220, 170, 130);

    auto* bg = scene.createObject("mainBackground");
    m.mms->mainBackground = bg;
    auto* sun = scene.createObject("Sun", bg);
    sun->addComponent<engine::Light>()->type = engine::LightType::Directional;
    sun->transform.setEulerAngles({50, -30, 0});
    // Half a unit thick and centred at -0.25, so the upper face lies at y = 0, the height the
    // drums, the crates and the route points are placed against.
    auto* floor = shapes::solid(scene, "Floor", bg, engine::Mesh::box({120, 0.5f, 120}, 1, engine::Color::rgb(176, 134, 92)),
                                shapes::material("dirt", engine::Color::white(), "dirt", engine::Shading::Lit, 12), {0, -0.25f, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({120, 0.5f, 120});
    const auto wall = shapes::material("concrete", engine::Color::white(), "concrete");
    const auto stripe = shapes::material("hazard", engine::Color::white(), "hazard", engine::Shading::Lit, 8);
    // Each pass turns the offset (0, 0, 60) by another quarter: side 0 stands at z = 60 and side 2
    // at z = -60, the edges of the 120-unit floor. The same yaw turns the wall itself, so its long
    // side follows the edge.
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * float(side);
        const glm::vec3 out = engine::quatFromEuler({0, yaw, 0}) * glm::vec3(0, 0, 60);
        auto* w = shapes::solid(scene, "Wall" + std::to_string(side), bg, engine::Mesh::box({120, 3, 1.2f}, 1, engine::Color::white()),
                                wall, out + glm::vec3(0, 1.5f, 0), yaw);
        w->addComponent<engine::BoxCollider>()->setSize({120, 3, 1.2f});
        // Slightly deeper than the wall, 1.3 against 1.2, so it stands out 0.05 on both faces
        // instead of flickering in the same plane. Centred at 2.7 and 0.6 high, it covers the
        // wall's top band from 2.4 to 3.0.
        shapes::solid(scene, "Stripe" + std::to_string(side), bg, engine::Mesh::box({120, 0.6f, 1.3f}, 1, engine::Color::white()),
                      stripe, out + glm::vec3(0, 2.7f, 0), yaw);
        // The factor 1.12 moves the centre from 60 to 67.2. With a depth of 8 the stand begins at
        // 63.2, behind the wall's outer face at 60.6.
        shapes::solid(scene, "Stand" + std::to_string(side), bg, engine::Mesh::box({110, 6, 8}, 1, engine::Color::rgb(90, 90, 100)),
                      shapes::material("crowd", engine::Color::white(), "crowd0", engine::Shading::Lit, 10),
                      out * 1.12f + glm::vec3(0, 3, 0), yaw);
    }
    const auto drum = shapes::material("drum", engine::Color::rgb(200, 40, 30));
    const auto crate = shapes::material("crate", engine::Color::white(), "wood");
    for (int i = 0; i < 6; ++i) {
        // A step of 1.05 radians is about 60 degrees, so six steps go once round. Drums use (sin,
        // cos) at radius 35 and crates (cos, sin) at 22; both rings stay inside the route's radius
        // of 38.
        const float a = float(i) * 1.05f;
        shapes::solid(scene, "Drum" + std::to_string(i), bg, uprightCylinder(0.6f, 1.4f, engine::Color::white()), drum,
                      {std::sin(a) * 35, 0, std::cos(a) * 35});
        shapes::solid(scene, "Crate" + std::to_string(i), bg, engine::Mesh::box({1.6f, 1.6f, 1.6f}, 1, engine::Color::white()), crate,
                      {std::cos(a) * 22, 0.8f, std::sin(a) * 22}, 20.0f * float(i));
    }

    // Three trucks roam the arena on a loop under the driving AI; the camera cycles through them.
    auto* stuff = scene.createObject("mmStuff");
    m.mms->mmStuff = stuff;
    auto* route = scene.createObject("Route", stuff)->addComponent<vehicle::WaypointRoute>();
    // Twelve points 30 degrees apart on a circle of radius 38: point 0 is (0, 0, 38) and point 3
    // is (38, 0, 0).
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * 3.14159265f * float(i) / 12.0f;
        route->points.push_back({std::sin(a) * 38.0f, 0, std::cos(a) * 38.0f});
    }
    std::vector<engine::Transform*> trucks;
    for (int i = 0; i < 3; ++i) {
        // The trucks start 120 degrees apart, which puts them on route points 0, 4 and 8. The
        // extra 90 degrees of yaw sets each one along the circle rather than across it.
        const float a = 2.0f * 3.14159265f * float(i) / 3.0f;
        auto* root = scene.createObject("BackdropTruck" + std::to_string(i), stuff);
        root->transform.setPosition({std::sin(a) * 38.0f, 1.2f, std::cos(a) * 38.0f});
        root->transform.setEulerAngles({0, glm::degrees(a) + 90.0f, 0});
        auto parts = vehicle::TruckModels::build(*root, vehicle::TruckModels::playerLook(i * 2), vehicle::TruckRole::Opponent);
        // Set after build, so that it replaces any tag the truck was given there.
        root->tag = "Untagged";
        // Hides the bar's parent, so that what surrounds the bar goes with it.
        if (parts.healthBar && parts.healthBar->parent()) parts.healthBar->parent()->setActive(false);
        if (parts.ai) parts.ai->route = route;
        if (parts.controller) {
            parts.controller->canControl = true;
            parts.controller->engineVolume = 0.2f;
            // The status is negated: when GetSoundStatus returns true the engines stay silent. It
            // is read once here, while the scene is built.
            parts.controller->audioEnabled = !Constant::GetSoundStatus();
        }
        root->addComponent<MainMenu3D>();
        trucks.push_back(&root->transform);
    }

    auto* cam = scene.createObject("mainMenuCamera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>()->fieldOfView = 55.0f;
    cam->transform.setPosition({0, 22, -48});
    cam->transform.lookAt({0, 0, 0});
    auto* follow = cam->addComponent<SmoothFollowMainMenu>();
    follow->target = trucks;
    // Index 1 relies on the loop above making at least two trucks.
    follow->extraTarget = trucks[1];
    // A second loop, because each truck points at the next one and that one must exist already.
    // The modulo closes the ring: 0 to 1, 1 to 2, 2 to 0.
    for (size_t i = 0; i < trucks.size(); ++i)
        trucks[i]->gameObject().getComponent<MainMenu3D>()->AnotherCar = &trucks[(i + 1) % trucks.size()]->gameObject();
}

} // namespace game::mainmenu
