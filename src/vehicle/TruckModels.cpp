#include "vehicle/TruckModels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace vehicle {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshPtr;

constexpr int kBodyDetail = 8; // grid quads per box face: about 500 vertices per part

const std::array<TruckLook, TruckModels::kPlayerTrucks>& playerLooks() {
    static const std::array<TruckLook, TruckModels::kPlayerTrucks> looks{{
        {"Bulldog", TruckShape::Pickup, Color::rgb(240, 120, 20), Color::rgb(25, 25, 30), Color::rgb(250, 240, 225), Color::rgb(200, 200, 205), 7},
        {"Thunder Van", TruckShape::Van, Color::rgb(20, 160, 150), Color::rgb(245, 245, 245), Color::rgb(30, 40, 50), Color::rgb(240, 190, 40), 3},
        {"Red Fury", TruckShape::Muscle, Color::rgb(210, 30, 35), Color::rgb(255, 210, 30), Color::rgb(40, 20, 20), Color::rgb(220, 220, 220), 1},
        {"Big Hauler", TruckShape::Hauler, Color::rgb(250, 200, 30), Color::rgb(30, 70, 180), Color::rgb(245, 245, 240), Color::rgb(60, 60, 70), 9},
        {"Blue Bolt", TruckShape::Sprint, Color::rgb(35, 90, 220), Color::rgb(250, 250, 250), Color::rgb(20, 25, 45), Color::rgb(255, 120, 20), 5},
    }};
    return looks;
}

const std::array<TruckLook, TruckModels::kOpponentLooks>& opponentLooks() {
    static const std::array<TruckLook, TruckModels::kOpponentLooks> looks{{
        {"Swamp Rat", TruckShape::Pickup, Color::rgb(60, 90, 45), Color::rgb(140, 120, 60), Color::rgb(70, 70, 60), Color::rgb(90, 90, 85), 13},
        {"Rust Bucket", TruckShape::Van, Color::rgb(130, 65, 35), Color::rgb(60, 40, 30), Color::rgb(90, 75, 65), Color::rgb(80, 70, 60), 66},
        {"Night Crawler", TruckShape::Muscle, Color::rgb(80, 40, 110), Color::rgb(30, 25, 35), Color::rgb(40, 35, 50), Color::rgb(110, 100, 120), 22},
        {"Grinder", TruckShape::Hauler, Color::rgb(95, 100, 105), Color::rgb(170, 140, 40), Color::rgb(60, 65, 70), Color::rgb(70, 70, 75), 40},
        {"Mud Dog", TruckShape::Sprint, Color::rgb(110, 105, 50), Color::rgb(50, 45, 30), Color::rgb(70, 65, 45), Color::rgb(90, 85, 70), 8},
        {"Bloodhound", TruckShape::Pickup, Color::rgb(110, 25, 30), Color::rgb(30, 30, 30), Color::rgb(60, 45, 45), Color::rgb(90, 80, 80), 31},
        {"Deep Blue", TruckShape::Van, Color::rgb(30, 45, 90), Color::rgb(150, 150, 160), Color::rgb(35, 40, 55), Color::rgb(80, 85, 95), 12},
        {"Dust Devil", TruckShape::Muscle, Color::rgb(120, 85, 50), Color::rgb(200, 170, 110), Color::rgb(70, 55, 40), Color::rgb(100, 90, 80), 77},
    }};
    return looks;
}

engine::MaterialPtr vertexColoured(const std::string& name, engine::Shading shading = engine::Shading::Lit) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->shading = shading;
    return m;
}

GameObject* meshObject(GameObject* parent, const std::string& name, MeshPtr mesh, const glm::vec3& pos,
                       engine::MaterialPtr material, std::vector<engine::MeshFilter*>* collect = nullptr) {
    auto* o = parent->scene().createObject(name, parent);
    o->transform.localPosition = pos;
    mesh->name = name;
    auto* mf = o->addComponent<engine::MeshFilter>();
    mf->mesh = std::move(mesh);
    o->addComponent<engine::MeshRenderer>()->material = std::move(material);
    if (collect) collect->push_back(mf);
    return o;
}

glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// Paints a band of a mesh (vertices whose coordinate on `axis` lies within [lo, hi]).
void paintBand(Mesh& m, int axis, float lo, float hi, const Color& c) {
    for (size_t i = 0; i < m.vertices.size(); ++i)
        if (m.vertices[i][axis] >= lo && m.vertices[i][axis] <= hi) m.colors[i] = c;
}

struct BodyParts {
    MeshPtr chassis, cab, bed;
};

// Silhouettes. Every part is a dense box grid so dents show; stripes and windows are painted vertex bands.
BodyParts bodyFor(const TruckLook& look) {
    BodyParts p;
    const Color frame = Color::rgb(45, 45, 50), glass = Color::rgb(40, 60, 80), light = Color::rgb(255, 240, 170);
    p.chassis = Mesh::box({2.1f, 0.45f, 4.7f}, kBodyDetail, frame);
    // Bumpers and a light bar make the ends read at a glance.
    p.chassis->append(*Mesh::box({2.5f, 0.35f, 0.3f}, 2, Color::rgb(70, 70, 75)), at({0, 0.05f, 2.45f}));
    p.chassis->append(*Mesh::box({2.5f, 0.35f, 0.3f}, 2, Color::rgb(70, 70, 75)), at({0, 0.05f, -2.45f}));
    switch (look.shape) {
    case TruckShape::Pickup:
        p.cab = Mesh::box({2.3f, 1.2f, 1.9f}, kBodyDetail, look.cab);
        paintBand(*p.cab, 1, 0.05f, 0.5f, glass);
        p.cab->append(*Mesh::box({2.3f, 0.7f, 1.6f}, kBodyDetail, look.body), at({0, -0.25f, 1.75f}));
        p.bed = Mesh::box({2.3f, 0.7f, 2.0f}, kBodyDetail, look.body);
        paintBand(*p.bed, 1, -0.1f, 0.1f, look.stripe);
        break;
    case TruckShape::Van:
        p.cab = Mesh::box({2.4f, 1.7f, 2.2f}, kBodyDetail, look.body);
        paintBand(*p.cab, 1, 0.25f, 0.7f, glass);
        p.bed = Mesh::box({2.4f, 1.7f, 2.4f}, kBodyDetail, look.body);
        paintBand(*p.bed, 1, -0.2f, 0.1f, look.stripe);
        break;
    case TruckShape::Muscle:
        p.cab = Mesh::box({2.0f, 0.65f, 1.7f}, kBodyDetail, look.cab);
        paintBand(*p.cab, 1, 0.0f, 0.3f, glass);
        p.bed = Mesh::box({2.4f, 0.7f, 4.6f}, kBodyDetail, look.body);
        paintBand(*p.bed, 0, -0.25f, 0.25f, look.stripe);
        break;
    case TruckShape::Hauler:
        p.cab = Mesh::box({2.5f, 1.4f, 1.6f}, kBodyDetail, look.body);
        paintBand(*p.cab, 1, 0.1f, 0.6f, glass);
        p.bed = Mesh::box({2.5f, 2.0f, 3.1f}, kBodyDetail, look.cab);
        paintBand(*p.bed, 1, -0.35f, -0.05f, look.stripe);
        break;
    case TruckShape::Sprint:
        p.cab = Mesh::box({1.8f, 0.7f, 1.4f}, kBodyDetail, look.cab);
        paintBand(*p.cab, 1, 0.0f, 0.35f, glass);
        p.bed = Mesh::box({2.3f, 0.55f, 4.4f}, kBodyDetail, look.body);
        paintBand(*p.bed, 0, -0.2f, 0.2f, look.stripe);
        p.bed->append(*Mesh::box({2.4f, 0.12f, 0.6f}, 2, look.stripe), at({0, 0.75f, -2.0f})); // wing
        break;
    }
    p.cab->append(*Mesh::box({1.8f, 0.15f, 0.25f}, 2, light), at({0, p.cab->bounds().max.y + 0.1f, 0.3f}));
    return p;
}

struct Placement {
    glm::vec3 cab, bed;
};

Placement placementFor(TruckShape s) {
    switch (s) {
    case TruckShape::Pickup: return {{0, 2.25f, 0.15f}, {0, 1.95f, -1.45f}};
    case TruckShape::Van: return {{0, 2.45f, 1.05f}, {0, 2.45f, -1.2f}};
    case TruckShape::Muscle: return {{0, 2.5f, -0.3f}, {0, 1.85f, 0.0f}};
    case TruckShape::Hauler: return {{0, 2.3f, 1.55f}, {0, 2.6f, -0.8f}};
    case TruckShape::Sprint: return {{0, 2.3f, -0.5f}, {0, 1.8f, 0.1f}};
    }
    return {};
}

MeshPtr wheelMesh(const TruckLook& look, float radius, float width) {
    auto m = Mesh::cylinder(radius, width, 16, Color::rgb(28, 28, 30));
    m->append(*Mesh::cylinder(radius * 0.55f, width + 0.04f, 10, look.rim));
    // Chunky tread lugs around the tyre.
    for (int i = 0; i < 12; ++i) {
        float a = glm::two_pi<float>() * float(i) / 12.0f;
        glm::mat4 xf = glm::rotate(glm::mat4(1.0f), a, glm::vec3(1, 0, 0));
        xf = glm::translate(xf, glm::vec3(0, radius, 0));
        m->append(*Mesh::box({width * 0.9f, 0.08f, 0.16f}, 1, Color::rgb(20, 20, 22)), xf);
    }
    return m;
}

MeshPtr wreckMesh(const BodyParts& parts, const Placement& place) {
    auto m = std::make_shared<Mesh>();
    m->append(*parts.chassis, at({0, 0.8f, 0}));
    m->append(*parts.cab, at(place.cab - glm::vec3(0, 0.45f, 0)));
    m->append(*parts.bed, at(place.bed - glm::vec3(0, 0.45f, 0)));
    // Charred and crumpled: dark greys, every vertex pushed about a little.
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        float k = 0.12f + 0.12f * engine::Random::value();
        m->colors[i] = Color{k, k, k * 0.95f, 1.0f};
        m->vertices[i] += glm::vec3(engine::Random::range(-0.08f, 0.08f), engine::Random::range(-0.1f, 0.05f),
                                    engine::Random::range(-0.08f, 0.08f));
    }
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
}
} // namespace

const TruckLook& TruckModels::playerLook(int index) {
    auto& l = playerLooks();
    return l[size_t(std::clamp(index, 0, kPlayerTrucks - 1))];
}

const TruckLook& TruckModels::opponentLook(int index) {
    auto& l = opponentLooks();
    return l[size_t(((index % kOpponentLooks) + kOpponentLooks) % kOpponentLooks)];
}

TruckParts TruckModels::build(GameObject& root, const TruckLook& look, TruckRole role) {
    auto& scene = root.scene();
    TruckParts parts;
    parts.root = &root;
    root.tag = role == TruckRole::Player ? "Player" : (role == TruckRole::Opponent ? "Enemy" : root.tag);
    const TruckTuning tuning;
    auto material = vertexColoured(look.name);

    auto body = bodyFor(look);
    auto place = placementFor(look.shape);
    parts.body = scene.createObject("Body", &root);
    meshObject(parts.body, "Chassis", body.chassis, {0, 1.25f, 0}, material, &parts.bodyMeshes);
    meshObject(parts.body, "Cab", body.cab, place.cab, material, &parts.bodyMeshes);
    meshObject(parts.body, "Bed", body.bed, place.bed, material, &parts.bodyMeshes);

    parts.wreck = scene.createObject("Wreck", &root);
    meshObject(parts.wreck, "WreckBody", wreckMesh(body, place), {0, 0, 0}, material);
    parts.wreck->setActive(false);

    parts.wheels = scene.createObject("Wheels", &root);
    static const char* names[4] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -tuning.halfTrack : tuning.halfTrack;
        float z = i < 2 ? tuning.halfWheelbase : -tuning.halfWheelbase;
        parts.wheel[size_t(i)] =
            meshObject(parts.wheels, names[i], wheelMesh(look, tuning.wheelRadius, tuning.wheelWidth), {x, tuning.wheelRadius, z}, material);
    }

    parts.smoke = scene.createObject("Smoke", &root);
    parts.smoke->transform.localPosition = {0, 2.4f, 1.6f};
    engine::ParticleEffect::configure(*parts.smoke->addComponent<engine::ParticleEffect>(), engine::ParticleKind::Smoke).scale = 1.6f;
    parts.smoke->setActive(false);

    if (role == TruckRole::Showcase) return parts;

    parts.sparks = scene.createObject("Sparks", &root);
    auto* sparks = parts.sparks->addComponent<engine::ParticleEffect>();
    engine::ParticleEffect::configure(*sparks, engine::ParticleKind::Sparks);
    sparks->playOnAwake = false;

    parts.rigidbody = root.addComponent<engine::Rigidbody>();
    auto* lower = root.addComponent<engine::BoxCollider>();
    lower->setSize({2.5f, 1.1f, 5.1f});
    lower->setCenter({0, 1.55f, 0});
    auto* upper = root.addComponent<engine::BoxCollider>();
    auto cabBounds = body.cab->bounds();
    upper->setSize(cabBounds.size());
    upper->setCenter(place.cab + cabBounds.center());

    parts.controller = root.addComponent<TruckController>();
    parts.controller->wheelModels = parts.wheel;
    parts.controller->sparks = sparks;

    if (role == TruckRole::Player) {
        parts.controller->useDamage = true;
        parts.controller->deformableMeshFilters = parts.bodyMeshes;
        parts.backCamera = scene.createObject("BackCamera", &root);
        parts.backCamera->transform.localPosition = {0, 3.0f, -0.5f};
        parts.backCamera->transform.localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        auto* cam = parts.backCamera->addComponent<engine::Camera>();
        cam->viewport = {0.35f, 0.78f, 0.3f, 0.2f};
        cam->mirror = true;
        cam->depth = 5;
        cam->clearToSky = true;
        parts.backCamera->setActive(false);
        parts.sensor = scene.createObject("PlayerCheck", &root);
        parts.sensor->tag = "PlayerCheck";
        parts.sensor->transform.localPosition = {0, 1.6f, 0};
        auto* s = parts.sensor->addComponent<engine::SphereCollider>();
        s->setRadius(1.6f);
        s->setTrigger(true);
    } else {
        parts.controller->engineVolume = 0.25f;
        parts.ai = root.addComponent<DrivingAI>();
        auto* bar = scene.createObject("HealthBarFrame", &root);
        bar->tag = "Health";
        bar->transform.localPosition = {0, 4.4f, 0};
        auto unlit = vertexColoured("HealthBar", engine::Shading::Unlit);
        meshObject(bar, "Back", Mesh::box({0.32f, 0.22f, 3.1f}, 1, Color::rgb(25, 25, 25)), {0, 0, 0}, unlit)->tag = "Health";
        parts.healthBar = meshObject(bar, "HealthBar", Mesh::box({0.36f, 0.26f, 3.0f}, 1, Color::rgb(80, 220, 60)), {0, 0, 0}, unlit);
        parts.healthBar->tag = "Health";
    }
    return parts;
}

void TruckModels::buildDriver(GameObject& root, int index) {
    struct Suit {
        Color suit, helmet, visor;
    };
    static const std::array<Suit, kDrivers> suits{{
        {Color::rgb(230, 110, 20), Color::rgb(250, 250, 250), Color::rgb(30, 30, 40)},
        {Color::rgb(20, 140, 130), Color::rgb(240, 200, 30), Color::rgb(20, 30, 40)},
        {Color::rgb(190, 30, 40), Color::rgb(30, 30, 30), Color::rgb(200, 60, 20)},
        {Color::rgb(40, 70, 180), Color::rgb(230, 230, 235), Color::rgb(40, 120, 200)},
        {Color::rgb(60, 60, 65), Color::rgb(255, 130, 20), Color::rgb(20, 20, 20)},
    }};
    const Suit& s = suits[size_t(std::clamp(index, 0, kDrivers - 1))];
    auto material = vertexColoured("Driver" + std::to_string(index));
    auto figure = std::make_shared<Mesh>();
    figure->append(*Mesh::box({0.7f, 0.8f, 0.45f}, 3, s.suit), at({0, 1.0f, 0}));        // torso
    figure->append(*Mesh::box({0.26f, 0.7f, 0.26f}, 2, s.suit), at({-0.5f, 1.0f, 0.1f}));  // arms
    figure->append(*Mesh::box({0.26f, 0.7f, 0.26f}, 2, s.suit), at({0.5f, 1.0f, 0.1f}));
    figure->append(*Mesh::box({0.3f, 0.3f, 0.8f}, 2, s.suit), at({-0.2f, 0.45f, 0.3f}));   // legs, seated
    figure->append(*Mesh::box({0.3f, 0.3f, 0.8f}, 2, s.suit), at({0.2f, 0.45f, 0.3f}));
    figure->append(*Mesh::sphere(0.34f, 12, 8, s.helmet), at({0, 1.72f, 0}));
    figure->append(*Mesh::box({0.46f, 0.16f, 0.12f}, 2, s.visor), at({0, 1.74f, 0.3f}));
    figure->append(*Mesh::box({0.9f, 0.12f, 0.9f}, 2, Color::rgb(50, 50, 55)), at({0, 0.24f, 0.1f})); // seat
    meshObject(&root, "Driver", figure, {0, 0, 0}, material);
}

} // namespace vehicle
