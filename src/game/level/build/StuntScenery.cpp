#include "game/level/build/StuntScenery.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/presentation/SceneShapes.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {
using engine::Color;
using engine::Mesh;
using Land = StuntScenery::Land;
using Kind = StuntCourseData::Kind;

const std::array<StuntScenery::Look, 10>& looks() {
    auto rgb = [](int r, int g, int b) { return Color::rgb(uint8_t(r), uint8_t(g), uint8_t(b)); };
    static const std::array<StuntScenery::Look, 10> table{{
        // 1 Warm-up Run: a fresh morning over green hills.
        {rgb(84, 150, 226), rgb(222, 232, 240), rgb(206, 218, 228), rgb(120, 124, 130), rgb(255, 246, 228), 90, 560, Land::Hills,
         rgb(96, 150, 70), rgb(80, 120, 64), 50},
        // 2 First Hop: noon over the same country, drier.
        {rgb(70, 140, 230), rgb(214, 228, 240), rgb(200, 214, 226), rgb(124, 122, 118), rgb(255, 250, 236), 90, 560, Land::Hills,
         rgb(140, 156, 80), rgb(120, 128, 70), 45},
        // 3 Step Ladder: a hot afternoon among sandstone mesas.
        {rgb(90, 146, 214), rgb(238, 222, 196), rgb(226, 206, 176), rgb(128, 114, 100), rgb(255, 236, 200), 80, 520, Land::Mesas,
         rgb(214, 170, 120), rgb(196, 120, 80), 55},
        // 4 Plank Walk: one plank over a still lake.
        {rgb(76, 136, 210), rgb(210, 226, 236), rgb(190, 210, 222), rgb(112, 122, 132), rgb(250, 246, 236), 80, 520, Land::Lake,
         rgb(52, 110, 150), rgb(70, 104, 70), 40},
        // 5 Switchback: a mountain pass, snow on the peaks.
        {rgb(60, 110, 200), rgb(206, 220, 236), rgb(186, 200, 222), rgb(116, 120, 132), rgb(246, 248, 255), 60, 560, Land::Peaks,
         rgb(88, 110, 78), rgb(118, 116, 120), 60},
        // 6 Needle Bridge: the bridge over a river in its gorge.
        {rgb(80, 140, 214), rgb(220, 228, 232), rgb(198, 208, 212), rgb(116, 116, 112), rgb(255, 244, 222), 70, 480, Land::Canyon,
         rgb(60, 116, 140), rgb(150, 120, 96), 70},
        // 7 Double Trouble: the city's edge, towers on the skyline.
        {rgb(96, 138, 196), rgb(226, 220, 214), rgb(206, 204, 202), rgb(118, 118, 122), rgb(255, 238, 214), 90, 620, Land::City,
         rgb(110, 112, 110), rgb(120, 128, 140), 40},
        // 8 Zigzag Gorge: rock stacks standing out of a low fog.
        {rgb(96, 124, 160), rgb(200, 206, 212), rgb(186, 192, 198), rgb(112, 114, 120), rgb(236, 236, 240), 40, 360, Land::Stacks,
         rgb(176, 182, 188), rgb(104, 96, 92), 80},
        // 9 High Wire: thin decks over a sea of haze, late in the day.
        {rgb(58, 92, 170), rgb(246, 214, 170), rgb(232, 206, 176), rgb(124, 112, 110), rgb(255, 214, 160), 60, 420, Land::HazeSea,
         rgb(236, 214, 190), rgb(120, 104, 112), 90},
        // 10 Grand Canyon: red walls and a golden evening.
        {rgb(70, 96, 170), rgb(250, 196, 140), rgb(226, 166, 120), rgb(130, 104, 92), rgb(255, 196, 140), 80, 560, Land::Canyon,
         rgb(180, 110, 70), rgb(178, 86, 52), 90},
    }};
    return table;
}

// Cheap, repeatable scatter: the same course gets the same land every time.
float hash(int a, int b) {
    uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0f;
}

glm::vec3 along(float heading) { return {std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))}; }

// Pieces of one material gathered in one mesh, so the land is a handful of draws.
struct Pile {
    Mesh mesh;
    void add(const engine::MeshPtr& part, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                      glm::scale(glm::mat4(1.0f), scale);
        mesh.append(*part, m);
    }
    void place(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::MaterialPtr material) {
        if (mesh.vertices.empty()) return;
        auto m = std::make_shared<Mesh>(std::move(mesh));
        m->recalculateBounds();
        shapes::solid(scene, name, parent, m, std::move(material));
    }
};

// The land: a floor far below, and the shapes of the course's country in a ring round it.
void land(engine::Scene& scene, engine::GameObject* root, const StuntScenery::Look& look, int level, glm::vec2 mid, float radius,
          float floorY) {
    auto ground = shapes::material("StuntGround" + std::to_string(level), look.ground,
                                   look.land == Land::Lake || look.land == Land::HazeSea ? std::string{} : "grass",
                                   engine::Shading::Lit, 0.02f);
    auto rock = shapes::material("StuntRock" + std::to_string(level), look.rock, "concrete", engine::Shading::Lit, 0.03f);
    auto snow = shapes::material("StuntSnow", Color::rgb(236, 240, 246));
    shapes::solid(scene, "Ground", root, Mesh::plane({2400.0f, 2400.0f}, 4), ground, {mid.x, floorY, mid.y});

    Pile shapesOf, caps;
    auto dome = Mesh::sphere(1.0f, 14, 7), block = Mesh::box({1.0f, 1.0f, 1.0f});
    const int count = look.land == Land::City ? 48 : 28;
    for (int i = 0; i < count; ++i) {
        float a = glm::two_pi<float>() * (float(i) + hash(level, i) * 0.6f) / float(count);
        float r = radius + 240.0f + 300.0f * hash(level + 11, i);
        glm::vec3 at{mid.x + std::cos(a) * r, floorY, mid.y + std::sin(a) * r};
        float s = 0.6f + hash(level + 23, i);
        switch (look.land) {
        case Land::Hills:
        case Land::Lake:
            shapesOf.add(dome, at, {90.0f * s, 40.0f * s, 70.0f * s});
            break;
        case Land::Mesas:
            shapesOf.add(block, at + glm::vec3(0, 35.0f * s, 0), {80.0f * s, 70.0f * s + 20.0f, 60.0f * s}, 40.0f * hash(level, i + 50));
            break;
        case Land::Peaks:
        case Land::HazeSea: {
            // Mountain tops; over the haze sea only their tops show above it.
            at += glm::normalize(at - glm::vec3(mid.x, floorY, mid.y)) * 120.0f;
            float h = 110.0f + 70.0f * s, w = 45.0f + 30.0f * s;
            shapesOf.add(dome, at, {w, h, w * 0.8f});
            if (look.land == Land::Peaks) caps.add(dome, at + glm::vec3(0, h * 0.8f, 0), {w * 0.4f, h * 0.22f, w * 0.32f});
            break;
        }
        case Land::City: {
            float h = 40.0f + 140.0f * s * s;
            shapesOf.add(block, at + glm::vec3(0, h * 0.5f, 0), {26.0f + 20.0f * s, h, 26.0f + 16.0f * hash(level, i + 9)});
            break;
        }
        case Land::Canyon:
        case Land::Stacks: {
            float h = (look.land == Land::Canyon ? 70.0f : 100.0f) + 60.0f * s;
            shapesOf.add(block, at + glm::vec3(0, h * 0.5f, 0), {40.0f * s + 20.0f, h, 40.0f * s + 20.0f}, 90.0f * hash(level, i + 70));
            break;
        }
        }
    }
    auto cityGlass = shapes::material("StuntTowers", look.rock, "metal", engine::Shading::Lit, 0.05f);
    shapesOf.place(scene, root, "Land", look.land == Land::City ? cityGlass : look.land == Land::Hills || look.land == Land::Lake ? ground : rock);
    caps.place(scene, root, "Snow", snow);
}

// Flat-topped walls along both sides of the course, running its length: a canyon's.
void canyonWalls(engine::Scene& scene, engine::GameObject* root, const StuntScenery::Look& look, int level, glm::vec2 lo, glm::vec2 hi,
                 float floorY) {
    auto rock = shapes::material("StuntCanyon" + std::to_string(level), look.rock, "dirt", engine::Shading::Lit, 0.03f);
    Pile walls;
    auto block = Mesh::box({1.0f, 1.0f, 1.0f});
    glm::vec2 size = hi - lo;
    bool alongZ = size.y >= size.x;
    float length = (alongZ ? size.y : size.x) + 400.0f;
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 6; ++k) {
            float t = (float(k) + 0.5f) / 6.0f;
            float h = -floorY + 8.0f + 26.0f * hash(level, k + (side > 0 ? 10 : 0));
            float off = 70.0f + 30.0f * hash(level + 3, k);
            glm::vec2 centre = (lo + hi) * 0.5f;
            glm::vec3 at = alongZ ? glm::vec3(side > 0 ? hi.x + off : lo.x - off, floorY + h * 0.5f, centre.y - length * 0.5f + length * t)
                                  : glm::vec3(centre.x - length * 0.5f + length * t, floorY + h * 0.5f, side > 0 ? hi.y + off : lo.y - off);
            glm::vec3 s = alongZ ? glm::vec3(60.0f, h, length / 6.0f + 4.0f) : glm::vec3(length / 6.0f + 4.0f, h, 60.0f);
            walls.add(block, at, s);
        }
    walls.place(scene, root, "CanyonWalls", rock);
}

// Props along the course that say what it is.
void props(engine::Scene& scene, engine::GameObject* root, const StuntCourseData& data, float floorY) {
    const int level = data.level;
    auto orange = shapes::material("StuntCones", Color::rgb(240, 120, 30));
    auto white = shapes::material("StuntPaint", Color::rgb(240, 242, 246));
    auto steel = shapes::material("StuntPylon", Color::rgb(150, 150, 158), "metal", engine::Shading::Lit, 0.3f);
    auto chevron = shapes::material("StuntChevron", Color::rgb(250, 210, 40), "chevron", engine::Shading::Lit, 0.5f);
    Pile cones, stripes, pylons, boards;
    auto post = Mesh::box({1.0f, 1.0f, 1.0f});
    const auto layout = data.layout();
    for (size_t i = 0; i < layout.size(); ++i) {
        const auto& p = layout[i];
        glm::vec3 fwd = along(p.heading), right{fwd.z, 0.0f, -fwd.x};
        float half = p.piece.width * 0.5f;
        if (level <= 2 && i == 0) {
            // The warm-up's start: marker posts down both edges of the first road.
            for (float z = 4.0f; z < p.piece.length - 2.0f; z += 6.0f)
                for (float side : {-1.0f, 1.0f}) {
                    glm::vec3 at = p.entry + fwd * z + right * side * (half + 0.6f);
                    cones.add(post, at + glm::vec3(0, 0.45f, 0), {0.35f, 0.9f, 0.35f});
                    stripes.add(post, at + glm::vec3(0, 0.62f, 0), {0.37f, 0.14f, 0.37f});
                }
        }
        if (p.piece.kind == Kind::Turn && level >= 5 && level <= 8) {
            // A chevron board beyond the outer corner of every switchback, facing the way in.
            glm::vec3 at = p.centre + fwd * (p.halfSize.y + 3.0f);
            at.y = p.entry.y;
            boards.add(post, at + glm::vec3(0, 2.4f, 0), {p.piece.length * 0.7f, 1.6f, 0.25f}, p.heading);
            for (float side : {-1.0f, 1.0f}) pylons.add(post, at + right * side * p.piece.length * 0.3f + glm::vec3(0, 0.8f, 0), {0.2f, 1.6f, 0.2f});
        }
        if (level == 9 && (p.piece.kind == Kind::Bridge || p.piece.kind == Kind::Road || p.piece.kind == Kind::Turn)) {
            // The high wire's decks stand on thin pylons that sink into the haze.
            float top = p.entry.y - StuntCourseData::kDeckThickness;
            float h = top - floorY;
            pylons.add(post, glm::vec3(p.centre.x, floorY + h * 0.5f, p.centre.z), {1.4f, h, 1.4f}, p.heading);
            pylons.add(post, glm::vec3(p.centre.x, top - 1.0f, p.centre.z), {p.piece.width * 0.9f, 0.8f, 1.6f}, p.heading);
        }
    }
    cones.place(scene, root, "Cones", orange);
    stripes.place(scene, root, "ConeStripes", white);
    pylons.place(scene, root, "Pylons", steel);
    boards.place(scene, root, "ChevronBoards", chevron);

    if (level == 10 && !layout.empty()) {
        // A grandstand beside the finish: the crowd came for the big one.
        const auto& f = layout.back();
        glm::vec3 fwd = along(f.heading), right{fwd.z, 0.0f, -fwd.x};
        auto seats = shapes::material("StuntStand", Color::rgb(96, 100, 108), "concrete", engine::Shading::Lit, 0.5f);
        auto crowd = shapes::material("StuntCrowd", Color::white(), "crowd1", engine::Shading::Lit, 0.35f);
        Pile rows, people;
        for (int row = 0; row < 4; ++row) {
            float h = 1.5f + 1.6f * float(row);
            glm::vec3 at = f.centre + right * (f.piece.width * 0.5f + 8.0f + 2.4f * float(row));
            at.y = f.entry.y - 2.0f;
            rows.add(post, at + glm::vec3(0, h * 0.5f, 0), {2.4f, h, 30.0f}, f.heading);
            people.add(post, at + glm::vec3(0, h + 0.5f, 0), {2.0f, 1.0f, 28.0f}, f.heading);
        }
        rows.place(scene, root, "Grandstand", seats);
        people.place(scene, root, "GrandstandCrowd", crowd);
    }
}
} // namespace

const StuntScenery::Look& StuntScenery::of(int level) { return looks()[size_t(std::clamp(level, 1, 10) - 1)]; }

std::shared_ptr<const engine::RenderSettings> StuntScenery::sky(int level) {
    const Look& l = of(level);
    auto r = std::make_shared<engine::RenderSettings>();
    r->skyName = "StuntSkyBox" + std::to_string(std::clamp(level, 1, 10));
    r->sky = engine::SkyKind::Day;
    r->skyTop = l.skyTop;
    r->skyHorizon = l.skyHorizon;
    r->fogColor = l.fog;
    r->fogStart = l.fogStart;
    r->fogEnd = l.fogEnd;
    r->ambient = l.ambient;
    r->sunColor = l.sun;
    return r;
}

void StuntScenery::dress(engine::Scene& scene, engine::GameObject& root, const StuntCourseData& data, glm::vec2 lo, glm::vec2 hi,
                         float lowest) {
    const Look& look = of(data.level);
    auto* scenery = scene.createObject("Scenery", &root);
    glm::vec2 mid = (lo + hi) * 0.5f;
    float radius = glm::length(hi - lo) * 0.5f;
    float floorY = lowest - look.groundDepth;
    land(scene, scenery, look, data.level, mid, radius, floorY);
    if (look.land == Land::Canyon) canyonWalls(scene, scenery, look, data.level, lo, hi, floorY);
    if (look.land == Land::HazeSea || look.land == Land::Stacks) {
        // A layer of haze some way under the decks, hiding the ground.
        // Unlit and part see-through: it takes the fog's colour whatever the sun does.
        auto haze = shapes::material("StuntHaze" + std::to_string(data.level), look.fog.scaled(0.96f), {}, engine::Shading::Unlit);
        haze->color.a = 0.6f;
        shapes::solid(scene, "Haze", scenery, Mesh::plane({2400.0f, 2400.0f}, 2), haze, {mid.x, lowest - 30.0f, mid.y});
    }
    props(scene, scenery, data, floorY);
}

} // namespace game
