#include "game/level/build/StuntCourse.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/StaticBatch.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "game/level/LevelCompleteCheckPoint.hpp"
#include "game/level/RunOut.hpp"
#include "game/level/build/StuntScenery.hpp"
#include "game/presentation/SceneShapes.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using engine::Color;
using engine::Mesh;
using Kind = StuntCourseData::Kind;

struct Looks {
    engine::MaterialPtr road = shapes::material("CourseRoad", Color::rgb(126, 130, 138), "concrete", engine::Shading::Lit, 0.2f);
    engine::MaterialPtr bridge = shapes::material("CourseBridge", Color::rgb(70, 120, 190), "metal", engine::Shading::Lit, 0.3f);
    engine::MaterialPtr edge = shapes::material("CourseEdge", Color::rgb(240, 244, 250));
    engine::MaterialPtr ramp = shapes::material("CourseRamp", Color::rgb(90, 140, 210), "chevron", engine::Shading::Lit, 0.25f);
    engine::MaterialPtr kerb = shapes::material("CourseKerb", Color::white(), "hazard", engine::Shading::Lit, 0.5f);
    engine::MaterialPtr checker = shapes::material("CourseFinish", Color::white(), "checker", engine::Shading::Lit, 0.25f);
    engine::MaterialPtr rail = shapes::material("CourseRail", Color::rgb(230, 60, 50), "hazard", engine::Shading::Lit, 0.5f);
    engine::MaterialPtr tyres = shapes::material("CourseTyres", Color::rgb(54, 54, 58), "tread", engine::Shading::Lit, 0.5f);
};

// Used for both the drawn rail and its collider, so the two stay the same size.
constexpr float kRailHeight = 0.9f;
constexpr float kRailThickness = 0.3f;

// Takes the centre of the driving surface, not of the slab. The returned object's origin is in the
// middle of the slab, so children must go up by half the thickness to stand on the surface.
engine::GameObject* deck(engine::Scene& scene, engine::GameObject* parent, const std::string& name, glm::vec3 size,
                         glm::vec3 topCentre, float heading, engine::MaterialPtr material) {
    // A slab 1 thick with its top at y 5 is centred at y 4.5.
    glm::vec3 centre = topCentre - glm::vec3(0, size.y * 0.5f, 0);
    auto* o = shapes::solid(scene, name, parent, Mesh::box(size), std::move(material), centre, heading);
    o->addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

// White strips along both edges of a deck, so its width reads from the chase camera.
void edges(engine::Scene& scene, engine::GameObject* deckObject, glm::vec3 size, const Looks& looks) {
    // On a deck 10 wide the strips are centred at x -4.85 and 4.85, each with its outer side flush
    // with the deck's edge. They get no collider here.
    for (float side : {-1.0f, 1.0f})
        shapes::solid(scene, "Edge", deckObject, Mesh::box({0.3f, 0.06f, size.z}), looks.edge,
                      {side * (size.x * 0.5f - 0.15f), size.y * 0.5f + 0.03f, 0});
}

// Guard rails along both edges of a narrow deck: a truck that drifts wide scrapes along them.
void rails(engine::Scene& scene, engine::GameObject* deckObject, glm::vec3 size, const Looks& looks) {
    for (float side : {-1.0f, 1.0f}) {
        // The rails stand inside the deck's width, so a railed deck loses 0.6 of its drivable
        // width. Being children of the deck, they follow its heading.
        auto* r = shapes::solid(scene, "Rail", deckObject, Mesh::box({kRailThickness, kRailHeight, size.z}), looks.rail,
                                {side * (size.x * 0.5f - kRailThickness * 0.5f), size.y * 0.5f + kRailHeight * 0.5f, 0});
        r->addComponent<engine::BoxCollider>()->setSize({kRailThickness, kRailHeight, size.z});
    }
}

// Past the finish deck: a straight with rails where the truck brakes to a stop, a tyre wall at its end,
// and the fireworks launchers on either side, ahead of the chase camera.
void runOut(engine::Scene& scene, engine::GameObject* root, const StuntCourseData::Placed& p, const Looks& looks,
            engine::GameObject* fireworks) {
    const float length = StuntCourseData::kRunOutLength, width = p.piece.width;
    glm::vec3 forward = p.exit - p.entry;
    // Height is dropped so the run-out stays level even if the exit is higher or lower than the
    // entry. Entry and exit must differ in x or z, otherwise there is no direction to normalize.
    forward.y = 0.0f;
    forward = glm::normalize(forward);
    glm::vec3 size{width, StuntCourseData::kDeckThickness, length};
    // Shifted by half its length, the deck begins exactly at the finish deck's exit.
    auto* d = deck(scene, root, "RunOut", size, p.exit + forward * (length * 0.5f), p.heading, looks.road);
    edges(scene, d, size, looks);
    rails(scene, d, size, looks);
    // The wall is 2 deep and centred 1 before the end, so its far face is flush with the end of
    // the deck.
    auto* wall = shapes::solid(scene, "TyreWall", d, Mesh::box({width, 1.6f, 2.0f}), looks.tyres, {0, 1.3f, length * 0.5f - 1.0f});
    wall->addComponent<engine::BoxCollider>()->setSize({width, 1.6f, 2.0f});

    // From halfway down the finish deck to the tyre wall, the truck is past the line.
    auto* volume = scene.createObject("RunOutZone", d);
    // In the run-out deck's own frame, with a run-out of 100 and a finish deck of 20, the box is
    // 110 long and centred at z -5. It reaches from -60, which is 10 back onto the finish deck, to
    // 50, the far end.
    volume->transform.localPosition = {0, 2.5f, -p.piece.length * 0.25f};
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize({width, 4.0f, length + p.piece.length * 0.5f});
    box->setTrigger(true);
    volume->addComponent<RunOut>();

    int n = 0;
    // Far enough down the run-out, and low enough, that the shells burst in the chase camera's picture.
    for (float along : {60.0f, 90.0f})
        for (float side : {-1.0f, 1.0f}) {
            auto* launcher = scene.createObject("Launcher" + std::to_string(++n), fireworks);
            // The forward direction turned a quarter to the right: forward (0, 0, 1) gives right
            // (1, 0, 0).
            glm::vec3 right(forward.z, 0.0f, -forward.x);
            // For a deck 12 wide the launchers stand 12 to either side of the centre line and 10
            // below the exit. These are course coordinates, so their parent must not add an offset
            // or a turn.
            launcher->transform.localPosition = p.exit + forward * along + right * side * (width * 0.5f + 6.0f) + glm::vec3(0, -10.0f, 0);
            auto* fx = launcher->addComponent<engine::ParticleEffect>();
            engine::ParticleEffect::configure(*fx, engine::ParticleKind::Fireworks);
            // These values follow configure(), so they override what the preset set.
            fx->scale = 2.0f;
            fx->burst = 110;
            fx->glow = false; // the courses are driven by day
        }
}

// A turn is a square of road with striped kerbs along the two sides a truck must not run off: the one
// ahead of the way in and the one across from the way out.
void turnPad(engine::Scene& scene, engine::GameObject* root, const std::string& name, const StuntCourseData::Placed& p, const Looks& looks) {
    const float side = p.piece.length;
    auto* d = deck(scene, root, name, {side, StuntCourseData::kDeckThickness, side}, {p.centre.x, p.entry.y, p.centre.z}, p.heading,
                   looks.road);
    glm::vec3 in = p.centre - p.entry, out = p.exit - p.centre;
    in.y = out.y = 0.0f;
    for (glm::vec3 away : {glm::normalize(in), -glm::normalize(out)}) {
        glm::vec3 local = glm::inverse(d->transform.rotation()) * away;
        bool acrossX = std::abs(local.x) > std::abs(local.z);
        glm::vec3 size = acrossX ? glm::vec3(0.5f, 0.35f, side) : glm::vec3(side, 0.35f, 0.5f);
        glm::vec3 at = glm::round(local) * (side * 0.5f - 0.25f) + glm::vec3(0, StuntCourseData::kDeckThickness * 0.5f + 0.175f, 0);
        shapes::solid(scene, "Kerb", d, Mesh::box(size), looks.kerb, {acrossX ? at.x : 0.0f, at.y, acrossX ? 0.0f : at.z});
    }
}

// The arch stands halfway along the finish deck and turns with it. The trigger volume is handed
// back through course.finish.
void finishArch(engine::Scene& scene, engine::GameObject* parent, const StuntCourseData::Placed& p, const Looks& looks,
                StuntCourse& course) {
    glm::vec3 mid = (p.entry + p.exit) * 0.5f;
    auto* arch = scene.createObject("FinishArch", parent);
    arch->transform.localPosition = mid;
    arch->transform.setLocalEulerAngles({0, p.heading, 0});
    float half = p.piece.width * 0.5f;
    for (float side : {-1.0f, 1.0f})
        shapes::solid(scene, "Post", arch, Mesh::box({0.8f, 6.0f, 0.8f}), looks.checker, {side * (half + 0.4f), 3.0f, 0});
    // With a deck 10 wide, the posts cover 5 to 5.8 on each side, and the banner's 11.6 reaches
    // both outer faces. It starts at height 5.7, so it overlaps the tops of the 6-high posts.
    shapes::solid(scene, "Banner", arch, Mesh::box({p.piece.width + 1.6f, 1.4f, 0.5f}), looks.checker, {0, 6.4f, 0});

    auto* volume = scene.createObject("Finish", arch);
    volume->tag = "Finish";
    volume->transform.localPosition = {0, 2.0f, 0};
    auto* box = volume->addComponent<engine::BoxCollider>();
    // As wide as the deck, from the surface up to height 4 and just 3 deep, so a truck triggers it
    // at the arch.
    box->setSize({p.piece.width, 4.0f, 3.0f});
    box->setTrigger(true);
    auto* checkpoint = volume->addComponent<LevelCompleteCheckPoint>();
    // Hangs under the course root and not under the arch, whose position and turn would otherwise
    // be added to the launchers' course coordinates.
    auto* fireworks = scene.createObject("firWorks", parent);
    runOut(scene, parent, p, looks, fireworks);
    // Stays off after the launchers are in place; the checkpoint gets the pointer.
    fireworks->setActive(false);
    checkpoint->firWorks = fireworks;
    course.finish = volume;
}
} // namespace

engine::GameObject* StuntCourse::build(engine::Scene& scene, const StuntCourseData& data) {
    static const Looks looks;
    auto* root = scene.createObject("StuntLevel" + std::to_string(data.level));
    auto* course = root->addComponent<StuntCourse>();
    course->drivingPlan = data.drivingPlan();
    glm::vec2 lo(0.0f), hi(0.0f);
    float lowest = 0.0f;
    int n = 0;
    for (const auto& p : data.layout()) {
        const auto& piece = p.piece;
        std::string name = "Piece" + std::to_string(++n);
        lowest = std::min({lowest, p.entry.y, p.exit.y});
        glm::vec2 reach(glm::length(p.halfSize) + (piece.kind == Kind::Finish ? StuntCourseData::kRunOutLength : 0.0f));
        lo = glm::min(lo, glm::vec2(p.centre.x, p.centre.z) - reach);
        hi = glm::max(hi, glm::vec2(p.centre.x, p.centre.z) + reach);
        switch (piece.kind) {
        case Kind::Road:
        case Kind::Bridge:
        case Kind::Finish: {
            glm::vec3 size{piece.width, StuntCourseData::kDeckThickness, piece.length};
            auto material = piece.kind == Kind::Bridge ? looks.bridge : (piece.kind == Kind::Finish ? looks.checker : looks.road);
            auto* d = deck(scene, root, name, size, {p.centre.x, p.entry.y, p.centre.z}, p.heading, material);
            edges(scene, d, size, looks);
            if (piece.width < StuntCourseData::kRailedBelowWidth) rails(scene, d, size, looks);
            if (piece.kind == Kind::Finish) finishArch(scene, root, p, looks, *course);
            break;
        }
        case Kind::Turn:
            turnPad(scene, root, name, p, looks);
            break;
        case Kind::Ramp: {
            // The wedge rises along its own +z: a drop is the same wedge turned round, standing on the exit.
            bool up = piece.rise >= 0.0f;
            auto mesh = shapes::ramp({piece.width, std::abs(piece.rise), piece.length}, Color::white());
            glm::vec3 base{p.centre.x, std::min(p.entry.y, p.exit.y), p.centre.z};
            auto* r = shapes::solid(scene, name, root, mesh, looks.ramp, base, up ? p.heading : p.heading + 180.0f);
            r->addComponent<engine::MeshCollider>()->setMesh(mesh);
            // A deck under the wedge carries it over the drop at the height of its low end.
            deck(scene, r, "Base", {piece.width, StuntCourseData::kDeckThickness, piece.length}, {0, 0, 0}, 0.0f, looks.bridge);
            break;
        }
        case Kind::Gap: break;
        }
    }
    StuntScenery::dress(scene, *root, data, lo, hi, lowest);
    // One fall volume under the whole course: any truck that leaves it ends up here.
    glm::vec2 size = hi - lo + glm::vec2(120.0f);
    glm::vec2 mid = (hi + lo) * 0.5f;
    auto* fall = scene.createObject("FallZone", root);
    fall->tag = "Fall";
    fall->transform.localPosition = {mid.x, lowest - kFallDepth, mid.y};
    auto* box = fall->addComponent<engine::BoxCollider>();
    box->setSize({size.x, 6.0f, size.y});
    box->setTrigger(true);
    fall->addComponent<LevelCompleteCheckPoint>();
    course->fall = fall;
    engine::StaticBatch::combine(*root);
    root->setActive(false);
    return root;
}

void StuntCourse::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("finish", finish)
        .need("fall", fall);
}

} // namespace game
