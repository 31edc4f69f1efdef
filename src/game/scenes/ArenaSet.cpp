#include "game/scenes/ArenaSet.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "game/level/ArenaLevelData.hpp"
#include "game/level/GarageDoor.hpp"
#include "game/level/SceneShapes.hpp"
#include "game/vehicles/AudienceController.hpp"

namespace game {

namespace {
using engine::Color;
using engine::Mesh;
namespace shapes = game::shapes;

constexpr float kHalf = 60.0f;       // the walls stand on the edge of a 120 x 120 floor
constexpr float kWallHeight = 4.0f;
constexpr float kWallThickness = 2.0f;
constexpr float kGarageHalfWidth = 8.0f;

engine::GameObject* block(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec3 size,
                          glm::vec3 centre, engine::MaterialPtr material, bool solid = true, float yaw = 0.0f) {
    auto* o = shapes::solid(scene, name, parent, Mesh::box(size), std::move(material), centre, yaw);
    if (solid) o->addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

void walls(engine::Scene& scene, engine::GameObject* root) {
    auto concrete = shapes::material("Concrete", Color::rgb(150, 146, 138), "concrete", engine::Shading::Lit, 0.25f);
    auto hazard = shapes::material("Hazard", Color::white(), "hazard", engine::Shading::Lit, 0.5f);
    const float y = kWallHeight * 0.5f, t = kWallThickness;
    block(scene, "WallSouth", root, {2 * kHalf + 2 * t, kWallHeight, t}, {0, y, -kHalf - t * 0.5f}, concrete);
    block(scene, "WallEast", root, {t, kWallHeight, 2 * kHalf}, {kHalf + t * 0.5f, y, 0}, concrete);
    block(scene, "WallWest", root, {t, kWallHeight, 2 * kHalf}, {-kHalf - t * 0.5f, y, 0}, concrete);
    // The north wall has the garage mouth in its middle.
    float side = kHalf - kGarageHalfWidth + t;
    block(scene, "WallNorthWest", root, {side, kWallHeight, t}, {-kGarageHalfWidth - side * 0.5f, y, kHalf + t * 0.5f}, concrete);
    block(scene, "WallNorthEast", root, {side, kWallHeight, t}, {kGarageHalfWidth + side * 0.5f, y, kHalf + t * 0.5f}, concrete);
    // Yellow-black hazard bands along the top of every wall.
    block(scene, "BandSouth", root, {2 * kHalf, 0.6f, t + 0.1f}, {0, kWallHeight - 0.3f, -kHalf - t * 0.5f}, hazard, false);
    block(scene, "BandEast", root, {t + 0.1f, 0.6f, 2 * kHalf}, {kHalf + t * 0.5f, kWallHeight - 0.3f, 0}, hazard, false);
    block(scene, "BandWest", root, {t + 0.1f, 0.6f, 2 * kHalf}, {-kHalf - t * 0.5f, kWallHeight - 0.3f, 0}, hazard, false);
}

void stands(engine::Scene& scene, engine::GameObject* root) {
    auto seats = shapes::material("Stands", Color::rgb(96, 100, 108), "concrete", engine::Shading::Lit, 0.5f);
    auto crowd = shapes::material("Crowd", Color::white(), "crowd0", engine::Shading::Lit, 0.35f);
    auto* standsRoot = scene.createObject("Stands", root);
    for (float side : {-1.0f, 1.0f}) {
        for (int row = 0; row < 4; ++row) {
            float x = side * (kHalf + 5.0f + 3.0f * float(row));
            float h = 2.0f + 2.2f * float(row);
            std::string name = std::string(side < 0 ? "StandWest" : "StandEast") + std::to_string(row);
            block(scene, name, standsRoot, {3.0f, h, 100.0f}, {x, h * 0.5f, 0}, seats, false);
            // The people: a thin layer on each step that the crowd pictures animate.
            block(scene, name + "Crowd", standsRoot, {2.6f, 1.1f, 98.0f}, {x, h + 0.55f, 0}, crowd, false);
        }
    }
    auto* audience = standsRoot->addComponent<AudienceController>();
    audience->mAudienceTextures = {"crowd0", "crowd1", "crowd2", "crowd3"};
    audience->mAudienceMaterial = crowd;
}

void floodlights(engine::Scene& scene, engine::GameObject* root) {
    auto steel = shapes::material("Steel", Color::rgb(120, 124, 130), "metal");
    auto lamp = shapes::material("Lamp", Color::rgb(255, 248, 220), {}, engine::Shading::Unlit);
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1.0f : -1.0f) * (kHalf + 4.0f), z = (i / 2 ? 1.0f : -1.0f) * (kHalf + 4.0f);
        auto* tower = scene.createObject("Floodlight" + std::to_string(i), root);
        tower->transform.localPosition = {x, 0, z};
        block(scene, "Pole", tower, {0.8f, 22.0f, 0.8f}, {0, 11.0f, 0}, steel, false);
        block(scene, "Lamps", tower, {4.0f, 2.0f, 1.0f}, {0, 22.5f, 0}, lamp, false, x * z > 0 ? 45.0f : -45.0f);
        auto* beam = scene.createObject("Beam", tower);
        beam->transform.localPosition = {0, 22.0f, 0};
        beam->transform.lookAt({x * 0.3f, 0.0f, z * 0.3f});
        auto* light = beam->addComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->color = Color::rgb(255, 244, 214);
        light->intensity = 1.6f;
        light->range = 90.0f;
        light->spotAngle = 70.0f;
    }
}

void garage(engine::Scene& scene, engine::GameObject* root, ArenaSet& set) {
    auto brick = shapes::material("GarageWalls", Color::rgb(128, 92, 70), "concrete", engine::Shading::Lit, 0.3f);
    auto roof = shapes::material("GarageRoof", Color::rgb(70, 72, 78), "metal");
    auto shutter = shapes::material("GarageDoor", Color::rgb(200, 200, 205), "metal", engine::Shading::Lit, 0.5f);
    auto* g = scene.createObject("Garage", root);
    g->transform.localPosition = {0, 0, kHalf};
    const float depth = 14.0f, h = 7.0f, w = kGarageHalfWidth;
    block(scene, "GarageLeft", g, {1.0f, h, depth}, {-w - 0.5f, h * 0.5f, depth * 0.5f}, brick);
    block(scene, "GarageRight", g, {1.0f, h, depth}, {w + 0.5f, h * 0.5f, depth * 0.5f}, brick);
    block(scene, "GarageBack", g, {2 * w + 2, h, 1.0f}, {0, h * 0.5f, depth + 0.5f}, brick);
    block(scene, "GarageRoof", g, {2 * w + 3, 0.8f, depth + 2}, {0, h + 0.4f, depth * 0.5f}, roof);
    block(scene, "GarageLintel", g, {2 * w + 2, 1.5f, 1.2f}, {0, h - 0.75f, 0}, brick);

    // The roller door: its frame object carries the door's animation, the door itself moves up.
    auto* frame = scene.createObject("GarageDoorFrame", g);
    auto* door = block(scene, "Door", frame, {2 * w, h - 1.5f, 0.4f}, {0, (h - 1.5f) * 0.5f, 0}, shutter);
    auto* anim = frame->addComponent<engine::Animation>();
    GarageDoor::addClips(*anim, "Door", h - 1.5f);
    auto* cycle = frame->addComponent<GarageDoor>();
    cycle->animation = anim;
    cycle->doorCollider = door->getComponent<engine::BoxCollider>();
    cycle->setEnabled(false);
    set.GarageDoorAnimation = cycle;

    auto* lamp = scene.createObject("GarageLamp", g);
    lamp->transform.localPosition = {0, h - 0.6f, depth * 0.5f};
    auto* light = lamp->addComponent<engine::Light>();
    light->color = Color::rgb(255, 214, 160);
    light->range = 18.0f;

    auto* cam = scene.createObject("GarageCamera", root);
    cam->transform.localPosition = {9.0f, 3.5f, kHalf - 20.0f};
    cam->transform.lookAt(ArenaLevelData::kGarageInside + glm::vec3(0, 1.5f, -6.0f));
    cam->addComponent<engine::Camera>()->depth = 2;
    cam->setActive(false);
    set.GarageCamera = cam;
}

SkyMaterial sky(const char* name, engine::SkyKind kind, Color top, Color horizon, Color fog, Color ambient, Color sun,
                glm::vec3 sunDirection) {
    auto s = std::make_shared<engine::RenderSettings>();
    s->skyName = name;
    s->sky = kind;
    s->skyTop = top;
    s->skyHorizon = horizon;
    s->fogColor = fog;
    s->ambient = ambient;
    s->sunColor = sun;
    s->sunDirection = sunDirection;
    return s;
}
} // namespace

SkyMaterial ArenaSet::daySky() {
    static SkyMaterial s = sky("DaySkyBox", engine::SkyKind::Day, Color::rgb(70, 130, 210), Color::rgb(214, 222, 228),
                               Color::rgb(214, 206, 188), Color::rgb(118, 110, 100), Color::rgb(255, 244, 225), {-0.4f, -1.0f, 0.3f});
    return s;
}

SkyMaterial ArenaSet::nightSky() {
    static SkyMaterial s = sky("NightSkyBox", engine::SkyKind::Night, Color::rgb(8, 12, 34), Color::rgb(30, 38, 70),
                               Color::rgb(18, 22, 40), Color::rgb(42, 46, 66), Color::rgb(90, 100, 140), {0.2f, -1.0f, -0.3f});
    return s;
}

SkyMaterial ArenaSet::duskSky() {
    static SkyMaterial s = sky("DuskSkyBox", engine::SkyKind::Dusk, Color::rgb(64, 52, 110), Color::rgb(240, 142, 82),
                               Color::rgb(186, 120, 96), Color::rgb(104, 84, 90), Color::rgb(255, 170, 110), {0.8f, -0.35f, 0.4f});
    return s;
}

ArenaSet ArenaSet::build(engine::Scene& scene) {
    ArenaSet set;
    set.root = scene.createObject("Arena");
    auto dirt = shapes::material("Dirt", Color::rgb(176, 138, 96), "dirt", engine::Shading::Lit, 0.08f);
    auto* floor = shapes::solid(scene, "Floor", set.root, Mesh::plane({2 * kHalf + 40, 2 * kHalf + 40}, 8), dirt);
    floor->addComponent<engine::BoxCollider>()->setSize({2 * kHalf + 40, 0.2f, 2 * kHalf + 40});
    floor->getComponent<engine::BoxCollider>()->setCenter({0, -0.1f, 0});
    walls(scene, set.root);
    stands(scene, set.root);
    floodlights(scene, set.root);
    garage(scene, set.root, set);
    return set;
}

} // namespace game
