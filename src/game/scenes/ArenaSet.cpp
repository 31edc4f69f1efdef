/*
 * Turns an arena plan into scene objects under one root and supplies the arena's skies. build
 * picks a palette by the plan's name, runs the builders for floor, walls, obstacles, stands,
 * floodlights, garage and dressing in turn, and combines the finished tree last. Plan x is world x
 * and plan y is world z, north lies towards larger z and the floor is at height 0. The outline's
 * corners run clockwise from above, starting with the north edge, and walls and stands use that
 * order to find the outward side. The returned set holds plain pointers into the scene and owns
 * nothing.
 */
#include "game/scenes/ArenaSet.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/StaticBatch.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/GarageDoor.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/scenes/ArenaDressing.hpp"
#include "game/presentation/AudienceController.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using engine::Color;
using engine::Mesh;
using Kind = ArenaPlan::ObstacleKind;

constexpr float kWallThickness = 2.0f;
// Half the garage's inner width. walls uses it for the gap in the north wall and garage for its
// side walls and door, so the two stay in step.
constexpr float kGarageHalfWidth = 8.0f;

// What tells the arenas apart besides their plan: surfaces, floodlight colour and where the stands are.
struct Palette {
    // pillar may be null, but then tyreStacks must be true, because obstacle uses pillar whenever
    // the stacks are off. An arena may leave out container and pit; paletteOf fills them in.
    engine::MaterialPtr floor, wall, band, ramp, pillar, wreck, container, pit, tyre;
    Color floodlight = Color::rgb(255, 244, 214);
    bool tyreStacks = false; // pillars drawn as stacked tyres instead of columns
    bool scrapHeaps = false; // wrecks drawn as a heap of two hulks
};

Palette paletteOf(const ArenaPlan& plan) {
    using shapes::material;
    Palette p;
    if (plan.name == "SteelYard") {
        p.floor = material("YardFloor", Color::rgb(128, 128, 124), "concrete", engine::Shading::Lit, 0.06f);
        p.wall = material("YardWall", Color::rgb(132, 136, 140), "concrete", engine::Shading::Lit, 0.25f);
        p.ramp = material("YardRamp", Color::rgb(230, 190, 60), "chevron", engine::Shading::Lit, 0.25f);
        p.pillar = material("GantryLeg", Color::rgb(236, 180, 40), "metal");
        p.wreck = material("YardWreck", Color::rgb(120, 96, 80), "metal", engine::Shading::Lit, 0.5f);
        p.container = material("Container", Color::rgb(200, 70, 50), "metal", engine::Shading::Lit, 0.5f);
        p.floodlight = Color::rgb(255, 206, 150);
    } else if (plan.name == "IronPit") {
        p.floor = material("PitFloor", Color::rgb(150, 104, 80), "dirt", engine::Shading::Lit, 0.08f);
        p.wall = material("IronWall", Color::rgb(118, 84, 66), "metal", engine::Shading::Lit, 0.3f);
        p.ramp = material("PitRamp", Color::rgb(160, 110, 80), "chevron", engine::Shading::Lit, 0.25f);
        p.pillar = material("IronColumn", Color::rgb(110, 70, 52), "metal", engine::Shading::Lit, 0.5f);
        p.wreck = material("Scrap", Color::rgb(128, 92, 70), "metal", engine::Shading::Lit, 0.5f);
        p.pit = material("PitBowl", Color::rgb(96, 64, 50), "dirt", engine::Shading::Lit, 0.1f);
        p.floodlight = Color::rgb(255, 220, 170);
        p.scrapHeaps = true;
    } else {
        p.floor = material("Dirt", Color::rgb(176, 138, 96), "dirt", engine::Shading::Lit, 0.08f);
        p.wall = material("Concrete", Color::rgb(150, 146, 138), "concrete", engine::Shading::Lit, 0.25f);
        p.ramp = material("DirtRamp", Color::rgb(214, 170, 110), "chevron", engine::Shading::Lit, 0.25f);
        p.pillar = nullptr;
        p.wreck = material("Hulk", Color::rgb(140, 90, 60), "metal", engine::Shading::Lit, 0.5f);
        p.tyreStacks = true;
    }
    p.tyre = material("Tyres", Color::rgb(54, 54, 58), "tread", engine::Shading::Lit, 0.5f);
    p.band = material("Hazard", Color::white(), "hazard", engine::Shading::Lit, 0.5f);
    // These fallbacks come after the branches because they take the wall and floor chosen there.
    // SteelYard names no pit material, IronPit no container, and the default arena neither.
    if (!p.container) p.container = p.wall;
    if (!p.pit) p.pit = p.floor;
    return p;
}

// Plan y is world z, and a positive yaw swings local x towards negative z, hence the minus sign. d
// = (1, 0) gives 0 degrees and d = (0, 1) gives -90.
float yawAlong(glm::vec2 d) { return glm::degrees(std::atan2(-d.y, d.x)); } // a box's local x along d

engine::GameObject* block(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec3 size,
                          glm::vec3 centre, engine::MaterialPtr material, bool solid = true, float yaw = 0.0f) {
    // centre is the box's middle in the parent's space, so something standing on the floor needs
    // half its height there. With solid false the box is drawn but gets no collider here.
    auto* o = shapes::solid(scene, name, parent, Mesh::box(size), std::move(material), centre, yaw);
    if (solid) o->addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

// The floor, with a hole where the plan has its pit.
void floor(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan, const Palette& look) {
    // The extra 20 on each side puts ground under the stands, whose last row ends 16.5 outside its
    // edge.
    glm::vec2 lo = plan.centre - plan.halfSize - 20.0f, hi = plan.centre + plan.halfSize + 20.0f;
    auto slab = [&](glm::vec2 a, glm::vec2 b) {
        glm::vec2 size = b - a, mid = (a + b) * 0.5f;
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        int tiles = std::max(1, int(std::max(size.x, size.y) / 20.0f));
        auto* o = shapes::solid(scene, "Floor", root, Mesh::plane(size, tiles), look.floor, {mid.x, 0, mid.y});
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize({size.x, 0.2f, size.y});
        // The box is 0.2 thick and lowered by 0.1, which puts its top exactly at the height of the
        // drawn floor.
        box->setCenter({0, -0.1f, 0});
    };
    // The floor opens for the first pit in the list. The hole is cut from centre and size along
    // the axes, without the pit's yaw, so a plan should hold one pit at most and keep it square to
    // the axes.
    auto pit = std::find_if(plan.obstacles.begin(), plan.obstacles.end(), [](const auto& o) { return o.kind == Kind::Pit; });
    if (pit == plan.obstacles.end()) {
        slab(lo, hi);
        return;
    }
    glm::vec2 pl(pit->centre.x - pit->size.x * 0.5f, pit->centre.z - pit->size.z * 0.5f);
    glm::vec2 ph(pit->centre.x + pit->size.x * 0.5f, pit->centre.z + pit->size.z * 0.5f);
    // Four strips frame the hole: south and north run the full width, west and east fill the space
    // between them, so no two overlap. With a floor from -100 to 100 and a pit from -20 to 20 both
    // ways, the south strip is 200 by 80 and the west one 80 by 40.
    slab(lo, {hi.x, pl.y});
    slab({lo.x, ph.y}, hi);
    slab({lo.x, pl.y}, {pl.x, ph.y});
    slab({ph.x, pl.y}, {hi.x, ph.y});
}

// A wall along every edge of the outline, the north one parted for the garage mouth.
void walls(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan, const Palette& look) {
    auto corners = plan.outline();
    const float h = plan.wallHeight, t = kWallThickness;
    auto segment = [&](const std::string& name, glm::vec2 a, glm::vec2 b) {
        glm::vec2 d = b - a;
        // The two points must differ, since the direction divides by this length. For the north
        // pieces the corners also have to lie beyond the garage's half width of 8.
        float length = glm::length(d);
        glm::vec2 dir = d / length, out(-dir.y, dir.x); // the outline runs clockwise seen from above
        glm::vec2 mid = (a + b) * 0.5f + out * (t * 0.5f);
        float yaw = yawAlong(dir);
        // The piece is longer than its edge by one thickness, half at either end, so that
        // neighbouring walls overlap at the corners instead of leaving a slit.
        block(scene, name, root, {length + t, h, t}, {mid.x, h * 0.5f, mid.y}, look.wall, true, yaw);
        // The band's middle is 0.3 below the wall's top, so its height of 0.6 ends flush with it.
        // Being 0.1 thicker, it stands out 0.05 on both faces and does not flicker against them.
        block(scene, "Band" + name, root, {length + t, 0.6f, t + 0.1f}, {mid.x, h - 0.3f, mid.y}, look.band, false, yaw);
    };
    for (size_t i = 0; i < corners.size(); ++i) {
        glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        // Index 0 runs west to east. Its two pieces leave the opening around x = 0, where garage
        // puts the door.
        if (i == 0) { // the north edge
            segment("WallNorthWest", a, {-kGarageHalfWidth, a.y});
            segment("WallNorthEast", {kGarageHalfWidth, b.y}, b);
        } else {
            segment("Wall" + std::to_string(i), a, b);
        }
    }
}

// A solid box the size of an obstacle, standing on the floor, for the looks that are drawn in parts.
engine::GameObject* collider(engine::Scene& scene, const std::string& name, engine::GameObject* parent, const ArenaPlan::Obstacle& o) {
    auto* c = scene.createObject(name, parent);
    // The obstacle's centre lies at floor level, while this object sits at the box's middle. Parts
    // hung on it therefore find the floor at -size.y / 2.
    c->transform.localPosition = o.centre + glm::vec3(0, o.size.y * 0.5f, 0);
    c->transform.setLocalEulerAngles({0, o.yaw, 0});
    c->addComponent<engine::BoxCollider>()->setSize(o.size);
    return c;
}

void obstacle(engine::Scene& scene, engine::GameObject* parent, const ArenaPlan::Obstacle& o, const Palette& look, int n) {
    std::string name = "Obstacle" + std::to_string(n);
    const glm::vec3 s = o.size;
    switch (o.kind) {
    case Kind::Ramp: {
        auto mesh = shapes::ramp(s, Color::white());
        auto* r = shapes::solid(scene, name, parent, mesh, look.ramp, o.centre, o.yaw);
        r->addComponent<engine::MeshCollider>()->setMesh(mesh);
        break;
    }
    case Kind::Pit: {
        // The mesh collider follows the bowl; a box would close the hole that floor left open. The
        // second argument is the pit's width less 16, so it is positive only for pits wider than
        // 16.
        auto mesh = shapes::bowl(s, s.x - 16.0f, Color::white());
        auto* pit = shapes::solid(scene, name, parent, mesh, look.pit, o.centre, o.yaw);
        pit->addComponent<engine::MeshCollider>()->setMesh(mesh);
        break;
    }
    case Kind::Pillar: {
        if (!look.tyreStacks) {
            auto* p = block(scene, name, parent, s, o.centre + glm::vec3(0, s.y * 0.5f, 0), look.pillar, true, o.yaw);
            block(scene, "Band", p, {s.x + 0.1f, 0.5f, s.z + 0.1f}, {0, -s.y * 0.5f + 1.2f, 0}, look.band, false);
            break;
        }
        auto* p = collider(scene, name, parent, o);
        // One collider box covers the stack, and the three tyres share its height. For a height of
        // 6 the slots are 2 high, with centres at -2, 0 and 2 and tyres 1.8 thick, which leaves a
        // small gap between them.
        float tyre = s.y / 3.0f;
        for (int k = 0; k < 3; ++k) {
            auto* t = shapes::solid(scene, "Tyre", p, Mesh::cylinder(s.x * 0.5f, tyre * 0.9f, 16), look.tyre,
                                    {0, -s.y * 0.5f + tyre * (float(k) + 0.5f), 0});
            t->transform.setLocalEulerAngles({0, float(k) * 40.0f, 90});
        }
        break;
    }
    case Kind::Wreck: {
        // A flattened hulk (two on a scrap heap): body, crushed cab and a wheel left on its side.
        auto* w = collider(scene, name, parent, o);
        // y shifts the whole hulk within the collider's space. At y = 0 the body covers -0.5 to
        // 0.05 of s.y, starting on the floor, and the cab covers 0.025 to 0.375, so it sinks
        // slightly into the body.
        auto hulk = [&](float y, float turn) {
            shapes::solid(scene, "Body", w, Mesh::box({s.x, s.y * 0.55f, s.z}), look.wreck, {0, y - s.y * 0.225f, 0}, turn);
            shapes::solid(scene, "Cab", w, Mesh::box({s.x * 0.9f, s.y * 0.35f, s.z * 0.35f}), look.wreck,
                          {0, y + s.y * 0.2f, s.z * 0.1f}, turn + 6.0f);
        };
        if (look.scrapHeaps) {
            // The lower hulk is sunk a quarter of the height into the floor, so its body ends at
            // -0.2 of s.y. The upper body begins at -0.3, which makes the two overlap rather than
            // leave a gap.
            hulk(-s.y * 0.25f, 0.0f);
            hulk(s.y * 0.2f, 35.0f);
        } else {
            hulk(0.0f, 0.0f);
        }
        auto* wheel = shapes::solid(scene, "Wheel", w, Mesh::cylinder(0.7f, 0.5f, 12), look.tyre,
                                    {s.x * 0.5f + 0.9f, -s.y * 0.5f + 0.25f, s.z * 0.3f});
        wheel->transform.setLocalEulerAngles({0, 0, 90});
        break;
    }
    case Kind::Wall:
        block(scene, name, parent, s, o.centre + glm::vec3(0, s.y * 0.5f, 0), look.container, true, o.yaw);
        break;
    }
}

// Rows of seats with their crowd behind the wall from `a` to `b`, rising away from the floor.
void stand(engine::Scene& scene, engine::GameObject* parent, const std::string& name, glm::vec2 a, glm::vec2 b,
           const engine::MaterialPtr& seats, const engine::MaterialPtr& crowd) {
    // a and b have to follow the outline's clockwise order; swapped, out would point into the
    // arena and the rows would stand on its floor.
    glm::vec2 dir = glm::normalize(b - a), out(-dir.y, dir.x), mid = (a + b) * 0.5f;
    // Yaw is taken from out, so a row's local x is its depth and local z its length. The edge must
    // be longer than 10: 8 comes off here and 2 more for the crowd.
    float length = glm::length(b - a) - 8.0f, yaw = yawAlong(out);
    for (int row = 0; row < 4; ++row) {
        // Rows lie 6, 9, 12 and 15 outside the edge and are 3 deep, so they touch. Their heights
        // are 2, 4.2, 6.4 and 8.6, as full blocks down to the floor, with the crowd box resting on
        // top.
        glm::vec2 at = mid + out * (kWallThickness + 4.0f + 3.0f * float(row));
        float h = 2.0f + 2.2f * float(row);
        std::string rowName = name + std::to_string(row);
        block(scene, rowName, parent, {3.0f, h, length}, {at.x, h * 0.5f, at.y}, seats, false, yaw);
        block(scene, rowName + "Crowd", parent, {2.6f, 1.1f, length - 2.0f}, {at.x, h + 0.55f, at.y}, crowd, false, yaw);
    }
}

void stands(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan) {
    auto seats = shapes::material("Stands", Color::rgb(96, 100, 108), "concrete", engine::Shading::Lit, 0.5f);
    auto crowd = shapes::material("Crowd", Color::white(), "crowd0", engine::Shading::Lit, 0.35f);
    auto* standsRoot = scene.createObject("Stands", root);
    auto c = plan.outline();
    if (plan.name == "SteelYard") {
        // One long grandstand behind the south wall; the yard's other sides are stacked containers.
        stand(scene, standsRoot, "StandSouth", c[2], c[3], seats, crowd);
    } else if (plan.shape == ArenaPlan::Shape::Octagon) {
        // On an octagon the edges starting at corners 0, 2, 4 and 6 are the straight ones. Edge 0
        // is the north side with the garage, so the other three get the stands.
        stand(scene, standsRoot, "StandEast", c[2], c[3], seats, crowd);
        stand(scene, standsRoot, "StandWest", c[6], c[7], seats, crowd);
        stand(scene, standsRoot, "StandSouth", c[4], c[5], seats, crowd);
    } else {
        stand(scene, standsRoot, "StandEast", c[1] - glm::vec2(0, 6), c[2] + glm::vec2(0, 6), seats, crowd);
        stand(scene, standsRoot, "StandWest", c[3] + glm::vec2(0, 6), c[0] - glm::vec2(0, 6), seats, crowd);
    }
    // On an object of its own: it changes the crowd's picture, and the rows stay plain enough to merge.
    auto* audience = scene.createObject("Audience", standsRoot)->addComponent<AudienceController>();
    audience->mAudienceTextures = {"crowd0", "crowd1", "crowd2", "crowd3"};
    audience->mAudienceMaterial = crowd;
}

// Towers at the corners of the outline (every other corner of an octagon) that light the floor.
void floodlights(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan, const Palette& look) {
    auto steel = shapes::material("Steel", Color::rgb(120, 124, 130), "metal");
    auto lamp = shapes::material("Lamp", Color::rgb(255, 248, 220), {}, engine::Shading::Unlit);
    auto corners = plan.outline();
    std::vector<glm::vec2> towers;
    for (size_t i = plan.shape == ArenaPlan::Shape::Octagon ? 1 : 0; i < corners.size(); i += plan.shape == ArenaPlan::Shape::Octagon ? 2 : 1)
        towers.push_back(corners[i]);
    if (plan.halfSize.x > 70.0f && plan.shape == ArenaPlan::Shape::Rectangle) // long sides get a tower halfway
        towers.insert(towers.end(), {{corners[1].x, plan.centre.y}, {corners[3].x, plan.centre.y}});
    int n = 0;
    for (glm::vec2 corner : towers) {
        glm::vec2 away = glm::normalize(corner - plan.centre);
        glm::vec2 at = corner + away * 5.0f;
        auto* tower = scene.createObject("Floodlight" + std::to_string(n++), root);
        tower->transform.localPosition = {at.x, 0, at.y};
        block(scene, "Pole", tower, {0.8f, 22.0f, 0.8f}, {0, 11.0f, 0}, steel, false);
        block(scene, "Lamps", tower, {4.0f, 2.0f, 1.0f}, {0, 22.5f, 0}, lamp, false, yawAlong({-away.y, away.x}));
        auto* beam = scene.createObject("Beam", tower);
        beam->transform.localPosition = {0, 22.0f, 0};
        // Each tower throws its own pool part way in, so the floor reads as lit patches between them.
        glm::vec2 aim = glm::mix(at, plan.centre, 0.5f);
        // The tower and the beam get their positions first, since the direction depends on where
        // the beam is. A tower 80 from the centre aims at a point 40 away, about 46 along the
        // slope from a height of 22, well inside the range of 90.
        beam->transform.lookAt({aim.x, 0.0f, aim.y});
        auto* light = beam->addComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->color = look.floodlight;
        light->intensity = 3.0f;
        light->range = 90.0f;
        light->spotAngle = 56.0f;
    }
}

void garage(engine::Scene& scene, engine::GameObject* root, ArenaSet& set) {
    auto brick = shapes::material("GarageWalls", Color::rgb(128, 92, 70), "concrete", engine::Shading::Lit, 0.3f);
    auto roof = shapes::material("GarageRoof", Color::rgb(70, 72, 78), "metal");
    auto shutter = shapes::material("GarageDoor", Color::rgb(200, 200, 205), "metal", engine::Shading::Lit, 0.5f);
    auto* g = scene.createObject("Garage", root);
    g->transform.localPosition = {0, 0, ArenaPlan::kNorthWall};
    const float depth = 14.0f, h = 7.0f, w = kGarageHalfWidth;
    block(scene, "GarageLeft", g, {1.0f, h, depth}, {-w - 0.5f, h * 0.5f, depth * 0.5f}, brick);
    block(scene, "GarageRight", g, {1.0f, h, depth}, {w + 0.5f, h * 0.5f, depth * 0.5f}, brick);
    block(scene, "GarageBack", g, {2 * w + 2, h, 1.0f}, {0, h * 0.5f, depth + 0.5f}, brick);
    block(scene, "GarageRoof", g, {2 * w + 3, 0.8f, depth + 2}, {0, h + 0.4f, depth * 0.5f}, roof);
    // The lintel fills 5.5 to 7, and the door is h - 1.5 = 5.5 high, so when closed it meets the
    // lintel's lower edge. Changing one height means changing the other.
    block(scene, "GarageLintel", g, {2 * w + 2, 1.5f, 1.2f}, {0, h - 0.75f, 0}, brick);

    // The roller door: its frame object carries the door's animation, the door itself moves up.
    auto* frame = scene.createObject("GarageDoorFrame", g);
    auto* door = block(scene, "Door", frame, {2 * w, h - 1.5f, 0.4f}, {0, (h - 1.5f) * 0.5f, 0}, shutter);
    auto* anim = frame->addComponent<engine::Animation>();
    // The clips are given the child's name and the door's height of 5.5, so both arguments have to
    // change along with the door.
    GarageDoor::addClips(*anim, "Door", h - 1.5f);
    auto* cycle = frame->addComponent<GarageDoor>();
    cycle->animation = anim;
    cycle->doorCollider = door->getComponent<engine::BoxCollider>();
    // The door cycle stays off until whoever runs the intro enables it through the set.
    cycle->setEnabled(false);
    set.GarageDoorAnimation = cycle;

    auto* lamp = scene.createObject("GarageLamp", g);
    lamp->transform.localPosition = {0, h - 0.6f, depth * 0.5f};
    auto* light = lamp->addComponent<engine::Light>();
    light->color = Color::rgb(255, 214, 160);
    light->range = 18.0f;

    auto* cam = scene.createObject("GarageCamera", root);
    cam->transform.localPosition = {9.0f, 3.5f, ArenaPlan::kNorthWall - 20.0f};
    cam->transform.lookAt(ArenaLevelData::kGarageInside + glm::vec3(0, 1.5f, -6.0f));
    cam->addComponent<engine::Camera>()->depth = 2;
    cam->setActive(false);
    set.GarageCamera = cam;
}

SkyMaterial sky(std::string name, engine::SkyKind kind, Color top, Color horizon, Color fog, Color ambient, Color sun,
                glm::vec3 sunDirection) {
    auto s = std::make_shared<engine::RenderSettings>();
    s->skyName = std::move(name);
    s->sky = kind;
    s->skyTop = top;
    s->skyHorizon = horizon;
    s->fogColor = fog;
    s->ambient = ambient;
    s->sunColor = sun;
    s->sunDirection = sunDirection;
    return s;
}

ArenaSet::Skies dustBowlSkies() {
    using engine::SkyKind;
    // The entries fill day, night and own in that order, so the dusk is this arena's own. Its sun
    // stands low, about 21 degrees from y = -0.35 against 0.89 sideways, while the day's is near
    // 63.
    return {sky("DaySkyBox", SkyKind::Day, Color::rgb(70, 130, 210), Color::rgb(214, 222, 228), Color::rgb(214, 206, 188),
                Color::rgb(118, 110, 100), Color::rgb(255, 244, 225), {-0.4f, -1.0f, 0.3f}),
            sky("NightSkyBox", SkyKind::Night, Color::rgb(8, 12, 34), Color::rgb(30, 38, 70), Color::rgb(18, 22, 40),
                Color::rgb(42, 46, 66), Color::rgb(56, 62, 88), {0.2f, -1.0f, -0.3f}),
            sky("DuskSkyBox", SkyKind::Dusk, Color::rgb(64, 52, 110), Color::rgb(240, 142, 82), Color::rgb(186, 120, 96),
                Color::rgb(104, 84, 90), Color::rgb(255, 170, 110), {0.8f, -0.35f, 0.4f})};
}

// The yard: a grey harbour day, a night under sodium lamps, and a stormy evening.
ArenaSet::Skies steelYardSkies() {
    using engine::SkyKind;
    return {sky("YardDaySkyBox", SkyKind::Day, Color::rgb(96, 128, 168), Color::rgb(204, 210, 214), Color::rgb(184, 188, 190),
                Color::rgb(110, 114, 120), Color::rgb(236, 238, 244), {0.5f, -1.0f, -0.2f}),
            sky("YardNightSkyBox", SkyKind::Night, Color::rgb(6, 10, 28), Color::rgb(44, 36, 52), Color::rgb(28, 24, 34),
                Color::rgb(58, 50, 46), Color::rgb(72, 66, 86), {-0.3f, -1.0f, 0.4f}),
            sky("YardDuskSkyBox", SkyKind::Dusk, Color::rgb(52, 60, 92), Color::rgb(214, 126, 92), Color::rgb(126, 104, 106),
                Color::rgb(94, 82, 86), Color::rgb(255, 152, 104), {-0.7f, -0.4f, -0.5f})};
}

// The pit: a hot red dusk of its own, a bronze haze by day and an ember-red night.
ArenaSet::Skies ironPitSkies() {
    using engine::SkyKind;
    return {sky("PitDaySkyBox", SkyKind::Day, Color::rgb(110, 130, 166), Color::rgb(226, 204, 170), Color::rgb(206, 178, 146),
                Color::rgb(120, 100, 88), Color::rgb(255, 232, 196), {0.3f, -1.0f, 0.5f}),
            sky("PitNightSkyBox", SkyKind::Night, Color::rgb(14, 8, 22), Color::rgb(62, 30, 32), Color::rgb(34, 18, 20),
                Color::rgb(60, 40, 40), Color::rgb(84, 60, 66), {0.2f, -1.0f, 0.3f}),
            sky("PitDuskSkyBox", SkyKind::Dusk, Color::rgb(72, 40, 74), Color::rgb(250, 122, 60), Color::rgb(172, 94, 72),
                Color::rgb(112, 78, 72), Color::rgb(255, 140, 80), {-0.8f, -0.3f, 0.3f})};
}
} // namespace

ArenaSet::Skies ArenaSet::skies(const ArenaPlan& plan) {
    // Built once, on the first call, and copied out from then on. The copies share the same
    // settings objects, so a caller that wants to alter a sky should copy the settings first.
    static const Skies dust = dustBowlSkies(), yard = steelYardSkies(), pit = ironPitSkies();
    if (plan.name == "SteelYard") return yard;
    if (plan.name == "IronPit") return pit;
    return dust;
}

ArenaSet ArenaSet::build(engine::Scene& scene, const ArenaPlan& plan) {
    ArenaSet set;
    Palette look = paletteOf(plan);
    set.root = scene.createObject("Arena");
    floor(scene, set.root, plan, look);
    walls(scene, set.root, plan, look);
    auto* obstacles = scene.createObject("Obstacles", set.root);
    int n = 0;
    for (const auto& o : plan.obstacles) obstacle(scene, obstacles, o, look, ++n);
    stands(scene, set.root, plan);
    floodlights(scene, set.root, plan, look);
    garage(scene, set.root, set);
    ArenaDressing::dress(scene, *set.root, plan);
    // Runs last so that the tree is complete, dressing included; objects added to the root later
    // are not part of this pass.
    engine::StaticBatch::combine(*set.root);
    return set;
}

} // namespace game
