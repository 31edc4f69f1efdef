#include "vehicle/TruckModels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/LevelOfDetail.hpp"
#include "vehicle/BodyMesh.hpp"
#include "vehicle/BodyPanel.hpp"
#include "vehicle/CoarseBody.hpp"
#include "vehicle/PanelFaces.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/OverheadBar.hpp"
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

// Size of the grid a dented part is cut into: fine enough for a dent of half a metre to show.
constexpr float kDentCell = 0.3f;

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

// How a body is built: the size of the dent grid its faces are cut into (0: one quad a face); its tiles
// give the coarse body.
struct Detail {
    float cell = 0.0f;
};

// The dentable parts of a body, in the truck root's frame (ground at y 0, nose towards +z). The player's
// truck keeps its windows apart, in `glass`, to draw them see-through over the driver; other trucks keep
// them in the solid parts.
struct BodyParts {
    MeshPtr chassis = std::make_shared<Mesh>(), cab = std::make_shared<Mesh>(), bed = std::make_shared<Mesh>();
    MeshPtr glass;
};

void addBlock(BodyParts& p, Mesh& part, const Block& b, const Detail& d) { BodyMesh::addBlock(part, b, d.cell, p.glass.get()); }

const Color kFrame = Color::rgb(45, 45, 50), kGlass = Color::rgb(38, 55, 75, 0.3f), kLamp = Color::rgb(255, 240, 170),
            kChrome = Color::rgb(190, 195, 200), kTail = Color::rgb(200, 30, 25), kBar = Color::rgb(60, 60, 66);

BlockLevel lvl(float y, float hx, float hz, float shift = 0.0f) { return {y, hx, hz, shift}; }

Block block(glm::vec3 at, std::vector<BlockLevel> levels, std::vector<Color> bands, Color top, float bevel) {
    Block b;
    b.at = at;
    b.levels = std::move(levels);
    b.bands = std::move(bands);
    b.top = top;
    b.bottom = kFrame;
    b.bevel = bevel;
    return b;
}

void box(Mesh& m, const Detail& d, glm::vec3 size, glm::vec3 bottom, const Color& c, float bevel = 0.05f) {
    BodyMesh::addBox(m, size, bottom, c, bevel, d.cell);
}

void tube(Mesh& m, glm::vec3 a, glm::vec3 b, float r, const Color& c) {
    BodyMesh::addTube(m, a, b, r, c);
}

// Small trim: lamps, stacks, mirrors.
void trim(Mesh& m, const Detail& d, glm::vec3 size, glm::vec3 bottom, const Color& c) {
    BodyMesh::addBox(m, size, bottom, c, 0.0f, d.cell);
}

// Frame rails, bumpers and the bull bar every truck stands on; the front end differs by truck.
void chassis(Mesh& m, const Detail& d, const TruckLook& look, float frontZ, float barHeight) {
    box(m, d, {2.0f, 0.42f, 4.7f}, {0, 1.02f, 0}, kFrame, 0.06f);
    box(m, d, {2.5f, 0.32f, 0.3f}, {0, 1.12f, -2.45f}, kBar, 0.06f);
    trim(m, d, {0.4f, 0.12f, 0.04f}, {-0.85f, 1.25f, -2.61f}, kTail);
    trim(m, d, {0.4f, 0.12f, 0.04f}, {0.85f, 1.25f, -2.61f}, kTail);
    box(m, d, {2.4f, 0.3f, 0.3f}, {0, 1.12f, frontZ}, kBar, 0.06f);
    if (barHeight <= 0.0f) return;
    // A bull bar of tubes ahead of the bumper.
    float z = frontZ + 0.28f, top = 1.2f + barHeight;
    for (float x : {-0.8f, 0.8f}) tube(m, {x, 1.2f, z}, {x, top, z}, 0.07f, look.rim);
    tube(m, {-1.0f, top, z}, {1.0f, top, z}, 0.07f, look.rim);
    tube(m, {-1.0f, 1.6f, z + 0.05f}, {1.0f, 1.6f, z + 0.05f}, 0.06f, look.rim);
}

void headlights(Mesh& m, const Detail& d, float y, float z, float spread) {
    for (float x : {-spread, spread}) trim(m, d, {0.34f, 0.2f, 0.05f}, {x, y, z}, kLamp);
}

void pickup(BodyParts& p, const TruckLook& k, const Detail& d) {
    chassis(*p.chassis, d, k, 2.45f, 0.55f);
    // Cab: a raked windscreen, windows all round, a roof light bar.
    addBlock(p, *p.cab,
             block({0, 1.45f, 0.15f}, {lvl(0, 1.15f, 0.8f), lvl(0.75f, 1.15f, 0.8f), lvl(1.25f, 1.08f, 0.62f, -0.15f), lvl(1.45f, 1.05f, 0.58f, -0.17f)},
                   {k.body, kGlass, k.cab}, k.cab, 0.1f),
             d);
    addBlock(p, *p.cab, block({0, 1.45f, 1.65f}, {lvl(0, 1.15f, 0.75f), lvl(0.62f, 1.12f, 0.7f, -0.05f)}, {k.body}, k.body, 0.1f),
             d);
    headlights(*p.cab, d, 1.75f, 2.4f, 0.72f);
    box(*p.cab, d, {1.7f, 0.16f, 0.26f}, {0, 2.93f, 0.35f}, kBar, 0.03f);
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) trim(*p.cab, d, {0.26f, 0.18f, 0.06f}, {x, 2.92f, 0.5f}, kLamp);
    // Open bed: floor, walls with the stripe, tailgate, and a roll bar behind the cab.
    box(*p.bed, d, {2.3f, 0.32f, 2.1f}, {0, 1.45f, -1.5f}, k.body, 0.06f);
    for (float x : {-1.08f, 1.08f}) box(*p.bed, d, {0.14f, 0.5f, 2.1f}, {x, 1.77f, -1.5f}, k.stripe, 0.04f);
    box(*p.bed, d, {2.3f, 0.5f, 0.14f}, {0, 1.77f, -2.48f}, k.body, 0.04f);
    for (float x : {-0.95f, 0.95f}) tube(*p.bed, {x, 1.77f, -0.62f}, {x, 2.75f, -0.62f}, 0.07f, kBar);
    tube(*p.bed, {-0.95f, 2.75f, -0.62f}, {0.95f, 2.75f, -0.62f}, 0.07f, kBar);
}

void van(BodyParts& p, const TruckLook& k, const Detail& d) {
    chassis(*p.chassis, d, k, 2.45f, 0.7f);
    // The nose: a steep windscreen over a short bonnet, open behind into the box.
    Block nose = block({0, 1.45f, 1.5f}, {lvl(0, 1.2f, 0.95f), lvl(0.6f, 1.2f, 0.95f), lvl(1.55f, 1.17f, 0.5f, -0.42f), lvl(1.8f, 1.15f, 0.45f, -0.47f)},
                       {k.body, kGlass, k.body}, k.body, 0.12f);
    nose.openBack = true;
    addBlock(p, *p.cab, nose, d);
    headlights(*p.cab, d, 1.7f, 2.45f, 0.78f);
    // The box body: a window band round it, tall enough that the driver's head shows through the back,
    // the stripe low down, a roof rack; open in front into the cab.
    Block cargo = block({0, 1.45f, -0.9f}, {lvl(0, 1.2f, 1.55f), lvl(0.35f, 1.2f, 1.55f), lvl(0.6f, 1.2f, 1.55f), lvl(1.1f, 1.2f, 1.55f), lvl(1.62f, 1.2f, 1.55f), lvl(1.8f, 1.18f, 1.53f)},
                      {k.body, k.stripe, k.body, kGlass, k.body}, k.cab, 0.12f);
    cargo.openFront = true;
    addBlock(p, *p.bed, cargo, d);
    for (float x : {-0.9f, 0.9f}) tube(*p.bed, {x, 3.35f, -2.2f}, {x, 3.35f, 0.4f}, 0.05f, k.rim);
    for (float z : {-1.8f, -0.9f, 0.0f}) tube(*p.bed, {-0.9f, 3.35f, z}, {0.9f, 3.35f, z}, 0.04f, k.rim);
    trim(*p.bed, d, {0.16f, 0.9f, 0.06f}, {-0.95f, 1.7f, -2.48f}, kTail);
    trim(*p.bed, d, {0.16f, 0.9f, 0.06f}, {0.95f, 1.7f, -2.48f}, kTail);
}

void muscle(BodyParts& p, const TruckLook& k, const Detail& d) {
    chassis(*p.chassis, d, k, 2.45f, 0.0f);
    box(*p.chassis, d, {2.5f, 0.08f, 0.5f}, {0, 1.12f, 2.45f}, kFrame, 0.0f); // splitter
    for (float x : {-1.22f, 1.22f}) tube(*p.chassis, {x, 1.3f, 1.0f}, {x, 1.3f, -1.1f}, 0.09f, kChrome); // side pipes
    // Long low body: the nose falls away to the front, the tail kicks up.
    addBlock(p, *p.bed,
             block({0, 1.45f, 0.0f}, {lvl(0, 1.2f, 2.45f), lvl(0.32f, 1.2f, 2.45f), lvl(0.68f, 1.16f, 2.25f, -0.12f)},
                   {k.body, k.body}, k.body, 0.12f),
             d);
    box(*p.bed, d, {0.5f, 0.02f, 4.3f}, {0, 2.12f, -0.1f}, k.stripe, 0.0f); // the racing stripe
    box(*p.bed, d, {0.75f, 0.2f, 0.9f}, {0, 2.13f, 1.3f}, kFrame, 0.05f);   // bonnet scoop
    headlights(*p.bed, d, 1.72f, 2.46f, 0.8f);
    // Rear wing on two posts.
    for (float x : {-0.75f, 0.75f}) trim(*p.bed, d, {0.08f, 0.32f, 0.14f}, {x, 2.13f, -2.05f}, kFrame);
    box(*p.bed, d, {2.3f, 0.08f, 0.5f}, {0, 2.45f, -2.05f}, k.stripe, 0.0f);
    // Fastback greenhouse: short, low, glass nearly all round.
    addBlock(p, *p.cab,
             block({0, 2.1f, -0.35f}, {lvl(0, 1.05f, 1.05f), lvl(0.1f, 1.05f, 1.05f), lvl(0.55f, 0.92f, 0.55f, -0.1f), lvl(0.62f, 0.9f, 0.5f, -0.1f)},
                   {k.cab, kGlass, k.cab}, k.cab, 0.08f),
             d);
}

void hauler(BodyParts& p, const TruckLook& k, const Detail& d) {
    chassis(*p.chassis, d, k, 2.45f, 0.9f);
    // A bus-like hauler: flat front with a wide windscreen, one long body with a window band, one cabin
    // from the windscreen to the back window.
    Block front = block({0, 1.45f, 1.75f}, {lvl(0, 1.25f, 0.72f), lvl(0.7f, 1.25f, 0.72f), lvl(1.6f, 1.23f, 0.62f, -0.1f), lvl(2.0f, 1.22f, 0.6f, -0.12f)},
                        {k.body, kGlass, k.body}, k.stripe, 0.14f);
    front.openBack = true;
    addBlock(p, *p.cab, front, d);
    headlights(*p.cab, d, 1.75f, 2.47f, 0.85f);
    trim(*p.cab, d, {1.6f, 0.22f, 0.04f}, {0, 1.95f, 2.47f}, kChrome); // grille
    Block body = block({0, 1.45f, -0.95f}, {lvl(0, 1.25f, 1.98f), lvl(0.45f, 1.25f, 1.98f), lvl(0.72f, 1.25f, 1.98f), lvl(1.05f, 1.25f, 1.98f), lvl(1.92f, 1.25f, 1.98f), lvl(2.15f, 1.22f, 1.95f)},
                       {k.body, k.stripe, k.body, kGlass, k.body}, k.cab, 0.14f);
    body.openFront = true;
    addBlock(p, *p.bed, body, d);
    // Twin exhaust stacks behind the cab and marker lamps along the roof.
    for (float x : {-1.12f, 1.12f}) {
        tube(*p.bed, {x, 2.0f, 0.95f}, {x, 4.15f, 0.95f}, 0.1f, kChrome);
        trim(*p.bed, d, {0.24f, 0.1f, 0.24f}, {x, 4.15f, 0.95f}, kFrame);
    }
    for (float x : {-0.8f, -0.27f, 0.27f, 0.8f}) trim(*p.bed, d, {0.2f, 0.1f, 0.12f}, {x, 3.6f, 0.9f}, kLamp);
}

void sprint(BodyParts& p, const TruckLook& k, const Detail& d) {
    chassis(*p.chassis, d, k, 2.45f, 0.0f);
    for (float x : {-1.3f, 1.3f}) tube(*p.chassis, {x, 1.35f, 1.3f}, {x, 1.35f, -1.3f}, 0.07f, k.rim); // nerf bars
    // Wedge body: a knife nose rising to the cockpit.
    addBlock(p, *p.bed,
             block({0, 1.45f, 0.05f}, {lvl(0, 1.15f, 2.4f), lvl(0.2f, 1.15f, 2.4f), lvl(0.55f, 1.1f, 1.8f, -0.55f)}, {k.body, k.body},
                   k.body, 0.1f),
             d);
    box(*p.bed, d, {0.45f, 0.02f, 3.4f}, {0, 2.0f, -0.45f}, k.stripe, 0.0f);
    headlights(*p.bed, d, 1.58f, 2.44f, 0.7f);
    // The big wing.
    for (float x : {-0.7f, 0.7f}) trim(*p.bed, d, {0.08f, 0.62f, 0.18f}, {x, 2.0f, -2.05f}, kFrame);
    box(*p.bed, d, {2.5f, 0.1f, 0.7f}, {0, 2.62f, -2.05f}, k.stripe, 0.03f);
    // Open cockpit in a roll cage.
    addBlock(p, *p.cab, block({0, 2.0f, -0.45f}, {lvl(0, 0.8f, 0.75f), lvl(0.3f, 0.75f, 0.65f)}, {k.cab}, k.cab, 0.08f), d);
    const float y0 = 2.0f, y1 = 3.05f;
    for (float x : {-0.75f, 0.75f}) {
        tube(*p.cab, {x, y0, 0.25f}, {x * 0.9f, y1, -0.1f}, 0.06f, k.rim);
        tube(*p.cab, {x, y0, -1.15f}, {x * 0.9f, y1, -0.95f}, 0.06f, k.rim);
        tube(*p.cab, {x * 0.9f, y1, -0.1f}, {x * 0.9f, y1, -0.95f}, 0.06f, k.rim);
    }
    tube(*p.cab, {-0.68f, y1, -0.1f}, {0.68f, y1, -0.1f}, 0.06f, k.rim);
    tube(*p.cab, {-0.68f, y1, -0.95f}, {0.68f, y1, -0.95f}, 0.06f, k.rim);
}

// Where the driver sits in each cab (the figure's seat at the origin, facing the nose) and how big, so
// the head is behind the glass band and clear of the roof.
struct Seat {
    glm::vec3 at;
    float scale;
};
Seat seatFor(TruckShape shape) {
    switch (shape) {
    case TruckShape::Pickup: return {{-0.42f, 1.45f, 0.15f}, 0.62f};
    case TruckShape::Van: return {{-0.45f, 1.45f, 1.2f}, 0.7f};
    case TruckShape::Muscle: return {{-0.35f, 1.62f, -0.3f}, 0.52f};
    case TruckShape::Hauler: return {{-0.5f, 1.6f, 1.7f}, 0.8f};
    case TruckShape::Sprint: return {{0.0f, 1.95f, -0.5f}, 0.55f};
    }
    return {{0, 1.45f, 0}, 0.6f};
}

BodyParts bodyFor(const TruckLook& look, const Detail& d, bool separateGlass = false) {
    BodyParts p;
    if (separateGlass) p.glass = std::make_shared<Mesh>();
    switch (look.shape) {
    case TruckShape::Pickup: pickup(p, look, d); break;
    case TruckShape::Van: van(p, look, d); break;
    case TruckShape::Muscle: muscle(p, look, d); break;
    case TruckShape::Hauler: hauler(p, look, d); break;
    case TruckShape::Sprint: sprint(p, look, d); break;
    }
    for (auto* m : {p.chassis.get(), p.cab.get(), p.bed.get()}) m->recalculateBounds();
    if (p.glass && p.glass->vertices.empty()) p.glass = nullptr;
    return p;
}

// Tyres by truck: the hauler's are wide, the sprint truck's slick-ish; radii stay on the physics wheel.
BodyMesh::WheelStyle wheelStyle(const TruckLook& look, const TruckTuning& t) {
    BodyMesh::WheelStyle w;
    w.radius = t.wheelRadius;
    w.width = t.wheelWidth;
    w.rim = look.rim;
    switch (look.shape) {
    case TruckShape::Pickup: w.lugDepth = 0.09f; break;
    case TruckShape::Van: w.width *= 1.05f, w.rimShare = 0.5f; break;
    case TruckShape::Muscle: w.lugDepth = 0.05f, w.rimShare = 0.62f; break;
    case TruckShape::Hauler: w.width *= 1.2f, w.lugDepth = 0.1f, w.segments = 12; break;
    case TruckShape::Sprint: w.width *= 0.9f, w.lugDepth = 0.04f, w.rimShare = 0.66f; break;
    }
    return w;
}

// The four tyres in one plain mesh, for a truck across the arena: six sides each, standing still.
MeshPtr farWheels(const TruckTuning& t) {
    auto m = std::make_shared<Mesh>();
    auto tyre = Mesh::cylinder(t.wheelRadius, t.wheelWidth, 6, Color::rgb(28, 28, 30));
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -t.halfTrack : t.halfTrack, z = i < 2 ? t.halfWheelbase : -t.halfWheelbase;
        m->append(*tyre, at({x, t.wheelRadius, z}));
    }
    return m;
}

// Charred and crumpled: dark greys, every vertex pushed about a little. Built from the body as it is,
// so a wreck keeps its dents. Its own noise, so building a truck leaves the game's random draws alone.
MeshPtr charred(const std::vector<const Mesh*>& parts) {
    auto m = std::make_shared<Mesh>();
    for (const Mesh* part : parts) m->append(*part);
    uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / 16777216.0f;
    };
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        float k = 0.1f + 0.12f * next();
        const Color& c = m->colors[i];
        // A trace of the paint survives under the soot.
        m->colors[i] = Color{k + c.r * 0.12f, k + c.g * 0.08f, k * 0.95f + c.b * 0.06f, 1.0f};
        m->vertices[i] += glm::vec3(0.1f * next() - 0.05f, 0.1f * next() - 0.07f, 0.1f * next() - 0.05f);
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

    // Coarse until dented: each part is one quad a face of its dent grid, and builds the grid again when
    // a hit first reaches it, to take it where hits reach. Those quads are the coarse body itself, so it is
    // not built apart: the cab's collider takes them.
    // The player's windows are a part of their own, drawn see-through over the solid body, so the driver
    // shows from the chase camera; they dent with the body.
    const bool glass = role == TruckRole::Player;
    const auto grid = bodyFor(look, Detail{kDentCell}, glass);
    parts.body = scene.createObject("Body", &root);
    const char* partNames[4] = {"Chassis", "Cab", "Bed", "Glass"};
    MeshPtr dense[4] = {grid.chassis, grid.cab, grid.bed, grid.glass};
    MeshPtr coarse[4];
    for (int i = 0; i < 4; ++i)
        if (dense[i]) coarse[i] = PanelFaces::coarseTiles(*dense[i]);
    for (int i = 0; i < 4; ++i) {
        if (!coarse[i]) continue;
        auto partMaterial = i == 3 ? vertexColoured(look.name + "Glass", engine::Shading::Transparent) : material;
        auto* part = meshObject(parts.body, partNames[i], coarse[i], {0, 0, 0}, partMaterial, &parts.bodyMeshes);
        part->addComponent<BodyPanel>()->makeDense = [look, i, glass] {
            auto dense = bodyFor(look, Detail{kDentCell}, glass);
            return i == 0 ? dense.chassis : i == 1 ? dense.cab : i == 2 ? dense.bed : dense.glass;
        };
    }
    std::vector<engine::MeshRenderer*> nearRenderers, middleRenderers, farRenderers;
    auto rendererOf = [](GameObject* o) { return o->getComponent<engine::MeshRenderer>(); };
    for (auto* mf : parts.bodyMeshes) {
        auto* r = mf->gameObject().getComponent<engine::MeshRenderer>();
        nearRenderers.push_back(r);
        // The see-through windows are few triangles of their own material: they stay at every distance.
        if (r->material->shading == engine::Shading::Transparent) middleRenderers.push_back(r), farRenderers.push_back(r);
    }

    // The wreck's mesh is made when the truck is wrecked (charWreck), from the body as it is then; until
    // then it is empty, so a level of trucks holds no charred copy of each.
    parts.wreck = scene.createObject("Wreck", &root);
    meshObject(parts.wreck, "WreckBody", std::make_shared<Mesh>(), {0, 0, 0}, material);
    parts.wreck->setActive(false);

    parts.wheels = scene.createObject("Wheels", &root);
    static const char* names[4] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
    const auto style = wheelStyle(look, tuning);
    const bool distant = role != TruckRole::Showcase;
    MeshPtr coarseWheels[2];
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -tuning.halfTrack : tuning.halfTrack;
        float z = i < 2 ? tuning.halfWheelbase : -tuning.halfWheelbase;
        auto* wheel = meshObject(parts.wheels, names[i], BodyMesh::wheel(style, x > 0.0f), {x, tuning.wheelRadius, z}, material);
        parts.wheel[size_t(i)] = wheel;
        nearRenderers.push_back(rendererOf(wheel));
        // A child, so it turns and steers with the wheel; the two of a side share their mesh, which no dent moves.
        if (distant) {
            MeshPtr& coarseWheel = coarseWheels[x > 0.0f ? 1 : 0];
            if (!coarseWheel) coarseWheel = BodyMesh::coarseWheel(style, x > 0.0f);
            middleRenderers.push_back(rendererOf(meshObject(wheel, "CoarseWheel", coarseWheel, {0, 0, 0}, material)));
        }
    }

    // Small on screen the body is one mesh of its parts as they are, dents and all, cut coarser where
    // dented; across the arena the wheels are one plain mesh as well.
    if (distant) {
        // Added first, so that each frame it picks what is drawn before the coarse body asks.
        auto* lod = root.addComponent<engine::LevelOfDetail>();
        auto* body = meshObject(parts.body, "CoarseBody", std::make_shared<Mesh>(), {0, 0, 0}, material);
        auto* follow = body->addComponent<CoarseBody>();
        for (auto* mf : parts.bodyMeshes)
            if (mf->gameObject().getComponent<engine::MeshRenderer>()->material == material) follow->parts.push_back(mf);
        middleRenderers.push_back(rendererOf(body));
        farRenderers.push_back(rendererOf(body));
        farRenderers.push_back(rendererOf(meshObject(parts.wheels, "FarWheels", farWheels(tuning), {0, 0, 0}, material)));
        lod->nearRenderers = nearRenderers;
        lod->middleRenderers = middleRenderers;
        lod->farRenderers = farRenderers;
        for (auto* r : middleRenderers) r->setEnabled(false);
        for (auto* r : farRenderers) r->setEnabled(false);
        for (auto* r : nearRenderers) r->setEnabled(true);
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
    auto cabBounds = coarse[1]->bounds();
    upper->setSize(cabBounds.size());
    upper->setCenter(cabBounds.center());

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
        const Seat seat = seatFor(look.shape);
        parts.driverSeat = scene.createObject("DriverSeat", parts.body);
        parts.driverSeat->transform.localPosition = seat.at;
        parts.driverSeat->transform.localScale = glm::vec3(seat.scale);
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
        // The health rule scales this by the share left; the bar draws it.
        parts.healthBar = scene.createObject("HealthBar", bar);
        parts.healthBar->tag = "Health";
        OverheadBar::attach(*bar, *parts.healthBar);
    }
    return parts;
}

void TruckModels::charWreck(GameObject& wreck, const std::vector<engine::MeshFilter*>& bodyMeshes) {
    auto* target = wreck.findDeep("WreckBody");
    auto* filter = target ? target->getComponent<engine::MeshFilter>() : nullptr;
    if (!filter) return;
    glm::mat4 toWreck = glm::inverse(target->transform.worldMatrix());
    std::vector<Mesh> placed;
    placed.reserve(bodyMeshes.size());
    for (auto* mf : bodyMeshes) {
        if (!engine::alive(mf) || !mf->mesh) continue;
        placed.emplace_back();
        placed.back().append(*mf->mesh, toWreck * mf->transform().worldMatrix());
    }
    std::vector<const Mesh*> parts;
    for (auto& m : placed) parts.push_back(&m);
    auto mesh = charred(parts);
    mesh->name = "WreckBody";
    filter->mesh = std::move(mesh);
}

const char* TruckModels::driverName(int index) {
    static const char* names[kDrivers] = {"Dusty Varga", "Marla Quint", "Buck Tallow", "Otis Brann", "Jinx"};
    return names[std::clamp(index, 0, kDrivers - 1)];
}

void TruckModels::buildDriver(GameObject& root, int index) {
    // Each driver has a build, a helmet and colours of their own; the open helmets show a face.
    enum class Helmet { FullFace, OpenGoggles, Fin, Dome, Bandana };
    struct Figure {
        Color suit, trim, helmet, visor, skin;
        Helmet kind;
        float shoulders; // half width of the torso
    };
    static const std::array<Figure, kDrivers> figures{{
        {Color::rgb(230, 110, 20), Color::rgb(30, 30, 35), Color::rgb(250, 250, 250), Color::rgb(30, 30, 40), Color::rgb(225, 180, 140), Helmet::FullFace, 0.36f},
        {Color::rgb(20, 140, 130), Color::rgb(240, 240, 240), Color::rgb(240, 200, 30), Color::rgb(90, 60, 30), Color::rgb(150, 100, 70), Helmet::OpenGoggles, 0.33f},
        {Color::rgb(190, 30, 40), Color::rgb(255, 210, 30), Color::rgb(30, 30, 30), Color::rgb(220, 90, 20), Color::rgb(235, 195, 160), Helmet::Fin, 0.38f},
        {Color::rgb(40, 70, 180), Color::rgb(230, 230, 235), Color::rgb(205, 210, 220), Color::rgb(40, 120, 200), Color::rgb(110, 75, 50), Helmet::Dome, 0.44f},
        {Color::rgb(60, 60, 65), Color::rgb(255, 130, 20), Color::rgb(255, 130, 20), Color::rgb(20, 20, 20), Color::rgb(200, 150, 110), Helmet::Bandana, 0.3f},
    }};
    const Figure& f = figures[size_t(std::clamp(index, 0, kDrivers - 1))];
    auto material = vertexColoured("Driver" + std::to_string(index));
    auto m = std::make_shared<Mesh>();
    const Detail d{};
    const float w = f.shoulders;
    // Seated: torso and hips, thighs forward, shins down, arms out to the wheel.
    BodyMesh::addBlock(*m, block({0, 0.55f, 0}, {lvl(0, w * 0.8f, 0.2f), lvl(0.3f, w * 0.85f, 0.2f), lvl(0.75f, w, 0.24f)}, {f.suit, f.suit}, f.suit, 0.06f),
                       0.0f);
    box(*m, d, {w * 2.0f + 0.02f, 0.1f, 0.5f}, {0, 0.98f, 0}, f.trim, 0.02f); // chest stripe
    for (float x : {-0.17f, 0.17f}) {
        box(*m, d, {0.24f, 0.24f, 0.65f}, {x, 0.42f, 0.3f}, f.suit, 0.05f);  // thigh
        box(*m, d, {0.22f, 0.55f, 0.24f}, {x, 0.0f, 0.62f}, f.suit, 0.05f);  // shin
        box(*m, d, {0.24f, 0.14f, 0.34f}, {x, 0.0f, 0.72f}, f.trim, 0.04f);  // boot
    }
    for (float x : {-1.0f, 1.0f}) {
        BodyMesh::addTube(*m, {x * (w + 0.08f), 1.22f, 0.0f}, {x * (w + 0.02f), 0.95f, 0.42f}, 0.09f, f.suit, 6);
        BodyMesh::addTube(*m, {x * (w + 0.02f), 0.95f, 0.42f}, {x * 0.22f, 1.05f, 0.72f}, 0.08f, f.suit, 6);
        box(*m, d, {0.14f, 0.14f, 0.14f}, {x * 0.22f, 0.98f, 0.74f}, f.trim, 0.03f); // glove
    }
    BodyMesh::addTube(*m, {0, 1.3f, 0}, {0, 1.42f, 0}, 0.1f, f.skin, 6); // neck
    // Head and helmet.
    const glm::vec3 head{0, 1.66f, 0.02f};
    switch (f.kind) {
    case Helmet::FullFace:
        m->append(*Mesh::sphere(0.3f, 10, 7, f.helmet), at(head));
        box(*m, d, {0.44f, 0.16f, 0.12f}, head + glm::vec3(0, -0.03f, 0.22f), f.visor, 0.03f);
        box(*m, d, {0.09f, 0.05f, 0.5f}, head + glm::vec3(0, 0.28f, -0.02f), f.trim, 0.0f);
        break;
    case Helmet::OpenGoggles:
        m->append(*Mesh::sphere(0.24f, 8, 6, f.skin), at(head + glm::vec3(0, -0.04f, 0.05f)));
        m->append(*Mesh::sphere(0.29f, 10, 5, f.helmet), at(head + glm::vec3(0, 0.07f, -0.05f)));
        box(*m, d, {0.5f, 0.1f, 0.1f}, head + glm::vec3(0, 0.1f, 0.22f), f.visor, 0.02f);
        break;
    case Helmet::Fin:
        m->append(*Mesh::sphere(0.3f, 10, 7, f.helmet), at(head));
        box(*m, d, {0.46f, 0.13f, 0.12f}, head + glm::vec3(0, -0.02f, 0.22f), f.visor, 0.03f);
        box(*m, d, {0.05f, 0.16f, 0.48f}, head + glm::vec3(0, 0.24f, -0.05f), f.trim, 0.0f);
        break;
    case Helmet::Dome:
        m->append(*Mesh::sphere(0.25f, 8, 6, f.skin), at(head + glm::vec3(0, -0.05f, 0.04f)));
        m->append(*Mesh::sphere(0.31f, 10, 5, f.helmet), at(head + glm::vec3(0, 0.05f, -0.03f)));
        box(*m, d, {0.4f, 0.05f, 0.2f}, head + glm::vec3(0, 0.02f, 0.26f), f.visor, 0.0f); // peak
        box(*m, d, {0.3f, 0.08f, 0.06f}, head + glm::vec3(0, -0.22f, 0.2f), Color::rgb(40, 30, 25), 0.0f); // beard
        break;
    case Helmet::Bandana:
        m->append(*Mesh::sphere(0.25f, 8, 6, f.skin), at(head));
        m->append(*Mesh::sphere(0.27f, 10, 4, f.helmet), at(head + glm::vec3(0, 0.09f, -0.02f)));
        box(*m, d, {0.44f, 0.14f, 0.1f}, head + glm::vec3(0, -0.12f, 0.18f), f.trim.scaled(0.5f), 0.02f); // bandana
        box(*m, d, {0.42f, 0.08f, 0.08f}, head + glm::vec3(0, 0.05f, 0.21f), f.visor, 0.0f);                 // shades
        break;
    }
    // Seat and wheel.
    box(*m, d, {0.95f, 0.12f, 0.85f}, {0, 0.3f, 0.1f}, Color::rgb(50, 50, 55), 0.03f);
    box(*m, d, {0.95f, 1.0f, 0.14f}, {0, 0.42f, -0.3f}, Color::rgb(50, 50, 55), 0.03f);
    BodyMesh::addTube(*m, {-0.22f, 1.05f, 0.78f}, {0.22f, 1.05f, 0.78f}, 0.04f, Color::rgb(30, 30, 30), 4);
    BodyMesh::addTube(*m, {0, 0.85f, 0.95f}, {0, 1.05f, 0.8f}, 0.03f, Color::rgb(30, 30, 30), 4);
    m->recalculateBounds();
    meshObject(&root, "Driver", m, {0, 0, 0}, material);
}

} // namespace vehicle
