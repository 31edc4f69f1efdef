// The truck package around the controller: models, the player's controls, the dashboard, the chase
// camera, the controller's own dents and repair, and its engine tone.
#include "engine/Runtime.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "VehicleFixture.hpp"
#include "support/TestScene.hpp"
#include "engine/render/LevelOfDetail.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "vehicle/BodyPanel.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/DrivingButtons.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace vehicle;
using engine::Input;
using engine::Key;
using testing_support::runFor;

namespace {

// Adds truck, camera and HUD builders and a few measurements to the arena fixture. Everything is
// created in `scene`, so a test that loads another scene midway has to build its truck and camera
// again.
class TruckPackageTest : public vehicle::testing::VehicleFixture {
protected:
    // An unrotated truck drives towards +Z. Starting at z = -30 in an arena with a half-size of
    // 60, it has about 90 units ahead of it, which the driving tests use up in part.
    TruckParts build(TruckRole role, const TruckLook& look, glm::vec3 pos = {0, 0.3f, -30}) { return spawn(role, look, pos); }
    // A bare camera tagged as the main one, the one a truck's level of detail measures from.
    engine::Camera* mainCamera() {
        scene->beginBatch();
        auto* o = scene->createObject("MainCamera");
        o->tag = "MainCamera";
        auto* cam = o->addComponent<engine::Camera>();
        scene->endBatch();
        return cam;
    }
    // Puts the buttons and the dashboard on one canvas but returns only the buttons; a test that
    // wants the dashboard looks it up in the scene.
    DrivingButtons* controls() {
        scene->beginBatch();
        auto* canvas = scene->createObject("HUD");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
        auto* b = DrivingButtons::create(canvas);
        Dashboard::create(canvas);
        scene->endBatch();
        return b;
    }
    static size_t vertexCount(const TruckParts& p) {
        size_t n = 0;
        for (auto* mf : p.bodyMeshes) n += mf->mesh->vertices.size();
        return n;
    }
    // Triangles the near model draws: body parts and wheels.
    static size_t nearTriangles(const TruckParts& p) {
        // Sums the windows along with the solid parts, and adds every wheel separately because
        // each has a mesh filter of its own.
        size_t n = 0;
        for (auto* mf : p.bodyMeshes) n += mf->mesh->triangleCount();
        for (auto* w : p.wheel) n += w->getComponent<engine::MeshFilter>()->mesh->triangleCount();
        return n;
    }
    // A side hit on `part` at its widest point, in the world.
    static engine::Collision sideHit(engine::MeshFilter& part) {
        engine::Collision c;
        c.relativeVelocity = {-25, 0, 0};
        // Height and length come from the middle of the bounds and only x from their edge, so on a
        // part that tapers the point can lie a little off the surface. Contacts are in world
        // space, hence the transform below.
        glm::vec3 local = part.mesh->bounds().center();
        local.x = part.mesh->bounds().max.x;
        c.contacts.push_back({part.transform().transformPoint(local), {-1, 0, 0}, 0.0f, nullptr, nullptr});
        return c;
    }    // A side hit on the cab right on a vertex of its grid, so the deepest point takes the whole dent.
    // Calls the controller's collision handler directly, so the dent is there when this returns,
    // without a physics step. It needs a truck that has a controller, which a showcase model
    // lacks.
    static void strikeCabOnAGridVertex(const TruckParts& p) {
        auto* cab = p.bodyMeshes[1];
        const auto grid = cab->gameObject().getComponent<BodyPanel>()->makeDense()->vertices; // undented
        glm::vec3 onSide = grid[0];
        // Looks for the outermost vertex in x and, among those within 1e-4 of it, the one nearest
        // to height 2. After (0.9, 1.0), a vertex at (0.9, 1.8) wins because 0.2 is less than 1.0;
        // one at (0.95, 0.5) then wins on x alone.
        for (const glm::vec3& v : grid)
            if (v.x > onSide.x + 1e-4f || (std::abs(v.x - onSide.x) <= 1e-4f && std::abs(v.y - 2.0f) < std::abs(onSide.y - 2.0f))) onSide = v;
        engine::Collision c;
        c.relativeVelocity = {-25, 0, 0};
        c.contacts.push_back({cab->transform().transformPoint(onSide), {-1, 0, 0}, 0.0f, nullptr, nullptr});
        p.controller->onCollisionEnter(c);
    }
};

TEST_F(TruckPackageTest, FivePlayerTrucksAndTheOpponentsLookDifferentAndCarryTheirParts) {
    // Sets drop duplicates, so their sizes reach the expected counts only if no two names and no
    // two shapes are alike.
    std::set<std::string> names;
    std::set<int> shapes;
    for (int i = 0; i < TruckModels::kPlayerTrucks; ++i) {
        const auto& look = TruckModels::playerLook(i);
        names.insert(look.name);
        shapes.insert(int(look.shape));
        // Places the trucks at x = -16, -8, 0, 8 and 16, far enough apart not to touch.
        auto p = build(TruckRole::Player, look, {float(i) * 8 - 16, 0.3f, 0});
        SCOPED_TRACE(look.name);
        EXPECT_EQ(p.root->tag, "Player");
        // The sprint truck's cockpit is open: it has no windows to keep apart.
        EXPECT_EQ(p.bodyMeshes.size(), look.shape == TruckShape::Sprint ? 3u : 4u) << "chassis, cab, bed and the glass";
        EXPECT_LT(nearTriangles(p), 1200u) << "an intact truck stays cheap to draw";
        EXPECT_GT(nearTriangles(p), 600u) << "and is more than a few boxes";
        EXPECT_FALSE(p.wreck->activeSelf());
        EXPECT_FALSE(p.smoke->activeSelf());
        EXPECT_FALSE(p.backCamera->activeSelf());
        EXPECT_NE(p.backCamera->getComponent<engine::Camera>(), nullptr);
        EXPECT_EQ(p.sensor->tag, "PlayerCheck");
        EXPECT_TRUE(p.controller->useDamage);
        for (auto* w : p.wheel) EXPECT_NE(w, nullptr);
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(shapes.size(), 5u) << "each has its own silhouette";
    // The opponents' names go into the set that already holds the players', so a name shared
    // between the two groups fails the count as well.
    for (int i = 0; i < TruckModels::kOpponentLooks; ++i) names.insert(TruckModels::opponentLook(i).name);
    EXPECT_EQ(names.size(), 5u + TruckModels::kOpponentLooks);
    auto o = build(TruckRole::Opponent, TruckModels::opponentLook(3), {0, 0.3f, 20});
    EXPECT_EQ(o.root->tag, "Enemy");
    EXPECT_EQ(o.healthBar->tag, "Health");
    EXPECT_NE(o.ai, nullptr);
    EXPECT_FALSE(o.controller->useDamage);
}

// Dents move the vertices of a part's mesh in place. If two trucks of the same look shared a mesh,
// a dent in one would show on the other, so the pointers themselves are compared.
TEST_F(TruckPackageTest, EveryTruckOwnsItsMeshes) {
    auto a = build(TruckRole::Opponent, TruckModels::opponentLook(0), {-10, 0.3f, 0});
    auto b = build(TruckRole::Opponent, TruckModels::opponentLook(0), {10, 0.3f, 0});
    EXPECT_NE(a.bodyMeshes[0]->mesh.get(), b.bodyMeshes[0]->mesh.get());
}

TEST_F(TruckPackageTest, ShowcaseAndDriverModelsHaveNoPhysics) {
    auto s = build(TruckRole::Showcase, TruckModels::playerLook(2), {0, 0, 0});
    EXPECT_EQ(s.rigidbody, nullptr);
    EXPECT_EQ(s.controller, nullptr);
    for (int i = 0; i < TruckModels::kDrivers; ++i) {
        engine::GameObject* root = nullptr;
        // The builder is handed the new root, and the capture by reference carries it out to the
        // checks below. This relies on instantiate running the builder before it returns.
        scene->instantiate(engine::Prefab{"Driver", [&](engine::GameObject& r) {
                               root = &r;
                               TruckModels::buildDriver(r, i);
                           }});
        auto* mf = root->findDeep("Driver")->getComponent<engine::MeshFilter>();
        ASSERT_NE(mf, nullptr);
        EXPECT_GT(mf->mesh->vertices.size(), 100u);
    }
}

TEST_F(TruckPackageTest, OnScreenButtonsDriveThePlayersTruckAndTheDashboardShowsItOnlyWhileOnItsWheels) {
    auto* buttons = controls();
    auto p = build(TruckRole::Player, TruckModels::playerLook(0));
    runFor(1.0f);
    EXPECT_EQ(p.controller->buttons, buttons) << "connected at start";
    p.controller->canControl = true;
    buttons->Gas->setPressed(true);
    buttons->Right->setPressed(true);
    runFor(2.0f);
    EXPECT_GT(p.controller->speed(), 20.0f);
    EXPECT_GT(p.root->transform.position().x, 0.5f);
    auto* dash = scene->findObjectOfType<Dashboard>();
    EXPECT_EQ(dash->speedText->text, std::to_string(int(std::lround(p.controller->speed()))));
    EXPECT_EQ(dash->gearText->text, "D");
    EXPECT_GT(dash->speedBar->fillAmount, 0.1f);
    buttons->Gas->setPressed(false);
    buttons->Right->setPressed(false);
    buttons->Handbrake->setPressed(true);
    runFor(3.0f);
    EXPECT_LT(p.controller->speed(), 5.0f) << "the handbrake stops it";
    buttons->Handbrake->setPressed(false);

    // Thrown into the air, and then sliding on its roof: moving fast, but not driving.
    p.controller->rigidbody()->setVelocity({8, 14, 8});
    runFor(0.3f);
    ASSERT_EQ(p.controller->groundedWheels(), 0);
    EXPECT_GT(p.controller->speed(), 30.0f);
    EXPECT_EQ(dash->speedText->text, "0") << "no wheel on the ground";
    EXPECT_EQ(dash->speedBar->fillAmount, 0.0f);
    runFor(2.0f);
    p.root->transform.setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
    p.root->transform.setPosition(p.root->transform.position() + glm::vec3(0, 1.5f, 0));
    p.controller->rigidbody()->setVelocity({10, 0, 0});
    runFor(0.5f);
    ASSERT_LT(p.root->transform.up().y, 0.0f);
    EXPECT_GT(p.controller->speed(), 5.0f);
    EXPECT_EQ(dash->speedText->text, "0") << "upside down";
}

TEST_F(TruckPackageTest, KeyboardAndGamepadGiveTheSameInputs) {
    struct Case {
        const char* name;
        Key key;
        float gas, brake, steer, hand;
    };
    const Case cases[] = {{"W", Key::W, 1, 0, 0, 0},     {"Up", Key::Up, 1, 0, 0, 0},  {"S", Key::S, 0, 1, 0, 0},
                          {"A", Key::A, 0, 0, -1, 0},    {"Right", Key::Right, 0, 0, 1, 0}, {"Space", Key::Space, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::reset();
        Input::setKey(c.key, true);
        float g, b, s, h;
        DrivingButtons::read(nullptr, 1, g, b, s, h);
        EXPECT_EQ(g, c.gas);
        EXPECT_EQ(b, c.brake);
        EXPECT_EQ(s, c.steer);
        EXPECT_EQ(h, c.hand);
    }
    Input::reset();
    Input::setAxes(-0.4f, 0.7f, 0.0f);
    float g, b, s, h;
    DrivingButtons::read(nullptr, 1, g, b, s, h);
    EXPECT_FLOAT_EQ(g, 0.7f);
    EXPECT_FLOAT_EQ(s, -0.4f);
}

TEST_F(TruckPackageTest, ChaseCameraTakesThePlayerFollowsBehindAndStaysOutOfWalls) {
    auto p = build(TruckRole::Player, TruckModels::playerLook(1), {0, 0.3f, 40});
    scene->beginBatch();
    auto* camObject = scene->createObject("MainCamera");
    camObject->tag = "MainCamera";
    camObject->addComponent<engine::Camera>();
    auto* cam = camObject->addComponent<ChaseCamera>();
    scene->endBatch();
    // The camera is not told which truck to follow; it has to pick the player's truck out of the
    // scene.
    cam->SetCameraTarget();
    EXPECT_EQ(cam->target, p.root);
    runFor(1.0f);
    // This offset is in world axes. It can be read as behind and above only because the truck is
    // unrotated and faces +Z, which makes a negative z the side behind it.
    glm::vec3 toCam = camObject->transform.position() - p.root->transform.position();
    EXPECT_LT(toCam.z, -3.0f) << "behind the truck";
    EXPECT_GT(toCam.y, 2.0f) << "and above it";
    EXPECT_GT(glm::dot(camObject->transform.forward(), glm::vec3(0, 0, 1)), 0.8f) << "looking where it drives";
    // Turned round to face the south wall from close by: the camera would sit inside the north wall.
    p.root->transform.setPosition({0, 0.3f, 56});
    p.root->transform.setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    runFor(0.1f);
    // Puts the camera at its final place, so that the check does not depend on how far it has
    // swung round in a tenth of a second.
    cam->snap();
    EXPECT_LT(camObject->transform.position().z, 59.6f) << "pulled in front of the wall";
    // A second call keeps the target it has.
    auto other = build(TruckRole::Player, TruckModels::playerLook(2), {20, 0.3f, 0});
    cam->SetCameraTarget();
    EXPECT_EQ(cam->target, p.root);
    (void)other;
}

namespace {
// Whether the segment from `a` to `b` passes through a triangle of `mesh` placed by `model`.
bool crosses(const engine::Mesh& mesh, const glm::mat4& model, glm::vec3 a, glm::vec3 b) {
    // `a` and `b` are in world space, as are the triangles after `model` is applied. The direction
    // is left unnormalised on purpose: `t` below then runs from 0 at `a` to 1 at `b`.
    const glm::vec3 dir = b - a;
    // Written as an addition because the size is unsigned: `size() - 2` would wrap round on an
    // empty mesh. An incomplete last triple is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 v0 = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i]], 1.0f));
        glm::vec3 v1 = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i + 1]], 1.0f));
        glm::vec3 v2 = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i + 2]], 1.0f));
        glm::vec3 e1 = v1 - v0, e2 = v2 - v0, pv = glm::cross(dir, e2);
        float det = glm::dot(e1, pv);
        // A determinant near zero means that the segment runs parallel to the triangle or that the
        // triangle has no area. Skipping it avoids the division below. Its sign is not tested, so
        // triangles count from either side.
        if (std::abs(det) < 1e-9f) continue;
        glm::vec3 tv = a - v0;
        // `u` and `v` are the weights of the second and third corner at the crossing point. The
        // point is inside when neither is negative and together they are at most 1.
        float u = glm::dot(tv, pv) / det;
        if (u < 0.0f || u > 1.0f) continue;
        glm::vec3 qv = glm::cross(tv, e1);
        float v = glm::dot(dir, qv) / det, t = glm::dot(e2, qv) / det;
        // The limits on `t` make this a segment test and not a ray test. A panel halfway gives t =
        // 0.5 and counts; one twice as far away as `b` gives 2 and does not.
        if (v >= 0.0f && u + v <= 1.0f && t > 0.0f && t < 1.0f) return true;
    }
    return false;
}
} // namespace

// From where the chase camera settles, the chosen driver's head shows in every player truck: nothing
// solid of the truck stands in the way, only its see-through glass.
TEST_F(TruckPackageTest, TheDriversHeadShowsThroughTheGlassFromTheChaseCamera) {
    for (int i = 0; i < TruckModels::kPlayerTrucks; ++i) {
        const auto& look = TruckModels::playerLook(i);
        SCOPED_TRACE(look.name);
        // Starts again for each look, so the truck, figure and camera of the previous round cannot
        // be picked as the target or stand in the line of sight. `scene` has to be replaced too,
        // since the builders place their objects through it.
        testing_support::resetEngine();
        scene = &testing_support::loadTestScene();
        testing_support::buildArenaFloor(*scene, arenaHalf);
        auto p = build(TruckRole::Player, look, {0, 0.3f, 0});
        scene->beginBatch();
        // Parented to the seat, so the figure goes wherever this truck's cab has its driver while
        // the truck settles.
        auto* figure = scene->createObject("Driver0", p.driverSeat);
        TruckModels::buildDriver(*figure, 0);
        auto* camObject = scene->createObject("MainCamera");
        camObject->addComponent<engine::Camera>();
        auto* cam = camObject->addComponent<ChaseCamera>();
        scene->endBatch();
        cam->SetCameraTarget();
        runFor(2.0f);
        // The eye is read after the truck has settled for two seconds and the camera has reached
        // its place; the head is read below without stepping in between, so both belong to the
        // same moment.
        cam->snap();
        const glm::vec3 eye = camObject->transform.position();

        auto* driverMesh = figure->findDeep("Driver")->getComponent<engine::MeshFilter>();
        const engine::Bounds& b = driverMesh->mesh->bounds();
        // The middle of the helmet, a little under the top of the figure.
        glm::vec3 head = driverMesh->transform().transformPoint({0.0f, b.max.y - 0.3f, 0.0f});
        bool throughGlass = false;
        for (auto* mf : p.bodyMeshes) {
            // Glass is told apart by its material and not by the part's name, so a window
            // accidentally given a solid material fails the check.
            bool glass = mf->gameObject().getComponent<engine::MeshRenderer>()->material->shading == engine::Shading::Transparent;
            bool hit = crosses(*mf->mesh, mf->transform().worldMatrix(), eye, head);
            EXPECT_FALSE(hit && !glass) << mf->gameObject().name << " stands between the camera and the driver";
            // Remembers a crossing of any glass part. Without it the test would also pass if the
            // view went round the cab and not through its windows.
            throughGlass = throughGlass || (hit && glass);
        }
        for (auto* w : p.wheel)
            EXPECT_FALSE(crosses(*w->getComponent<engine::MeshFilter>()->mesh, w->transform.worldMatrix(), eye, head));
        // The sprint truck has no glass to look through, so for it a clear line is enough.
        if (look.shape != TruckShape::Sprint) {
            EXPECT_TRUE(throughGlass) << "seen through the cab's glass";
        }
    }
}

TEST_F(TruckPackageTest, PlayersTruckDentsItselfAndARepairRequestUndoesIt) {
    auto p = build(TruckRole::Player, TruckModels::playerLook(0), {0, 0.3f, 0});
    runFor(0.5f);
    auto* cab = p.bodyMeshes[1];
    auto* panel = cab->gameObject().getComponent<BodyPanel>();
    strikeCabOnAGridVertex(p);
    EXPECT_GT(panel->faces().denseTiles(), 0u) << "the hit cab took its dent grid there";
    // Taken after the hit, because the hit adds vertices to the cab. This undented shape matches
    // the mesh index by index, and the size check guards the loops that rely on it.
    const auto before = panel->restShape();
    ASSERT_EQ(cab->mesh->vertices.size(), before.size());
    float most = 0.0f;
    for (size_t i = 0; i < before.size(); ++i) most = std::max(most, glm::distance(before[i], cab->mesh->vertices[i]));
    // The vertex that moved furthest must have moved by the whole dent depth. The strike lands
    // exactly on a vertex for this reason; between vertices the largest movement would come out
    // smaller.
    EXPECT_NEAR(most, 0.5f, 0.01f);
    EXPECT_EQ(p.controller->crashCount(), 1);
    p.controller->repairNow = true;
    // The request counts as a repair at once, before a frame has run.
    EXPECT_TRUE(p.controller->isRepairing());
    runFor(6.0f);
    EXPECT_FALSE(p.controller->repairNow) << "cleared when done";
    most = 0.0f;
    for (size_t i = 0; i < before.size(); ++i) most = std::max(most, glm::distance(before[i], cab->mesh->vertices[i]));
    // What may remain after the repair is 0.002 against a dent of 0.5, or 0.4 percent, since the
    // vertices need not land exactly on their old places.
    EXPECT_LT(most, 0.002f);
}

// Bodies drive coarse; a hit cuts only the tiles of the parts it reaches into the dent grid, and the grid
// has the coarse part's shape.
TEST_F(TruckPackageTest, BodiesStayCoarseUntilAHitReachesThem) {
    for (int i = 0; i < TruckModels::kPlayerTrucks; ++i) {
        SCOPED_TRACE(TruckModels::playerLook(i).name);
        // Built as opponents, whose controllers have damage switched off, so the only change to
        // the meshes is the one this test asks for.
        auto p = build(TruckRole::Opponent, TruckModels::playerLook(i), {float(i) * 9 - 18, 0.3f, 0});
        runFor(0.1f);
        auto* cab = p.bodyMeshes[1];
        auto* chassis = p.bodyMeshes[0];
        // Bounds and triangle count are stored by value, because the preparation below changes the
        // cab's mesh.
        const engine::Bounds coarseBounds = cab->mesh->bounds();
        const size_t coarseTriangles = cab->mesh->triangleCount();
        auto* panel = cab->gameObject().getComponent<BodyPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->dense());
        // The cab's own dent code path: the contact sits on the cab's side, above the chassis' reach.
        engine::Collision hit = sideHit(*cab);
        // Raises the contact to 0.05 under the top of the cab. The same hit is offered to the
        // chassis further down, which must then be out of reach.
        hit.contacts[0].point.y = cab->transform().transformPoint(coarseBounds.max).y - 0.05f;
        // The caller's undented copy is passed by reference and has to grow along with the mesh.
        // If it kept its old length, its entries would no longer match the vertices they are meant
        // to restore.
        std::vector<glm::vec3> original = cab->mesh->vertices;
        BodyPanel::prepareForDent(*cab, hit, 0.5f, original);
        EXPECT_TRUE(panel->dense());
        EXPECT_GE(cab->mesh->triangleCount(), coarseTriangles);
        // At most half of the tiles may turn dense: 4 of 8 passes as 8 <= 8, 5 of 8 fails as 10 <=
        // 8. Multiplying avoids the rounding of an integer division.
        EXPECT_LE(panel->faces().denseTiles() * 2, panel->faces().tileCount()) << "only where the hit reaches";
        EXPECT_EQ(original, cab->mesh->vertices) << "the undented copy has the grid's new vertices";
        // Cutting tiles finer must not move the outline: the part has more vertices but has not
        // been dented yet.
        EXPECT_NEAR(glm::distance(cab->mesh->bounds().min, coarseBounds.min), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(cab->mesh->bounds().max, coarseBounds.max), 0.0f, 1e-4f);
        std::vector<glm::vec3> chassisOriginal = chassis->mesh->vertices;
        BodyPanel::prepareForDent(*chassis, hit, 0.5f, chassisOriginal);
        EXPECT_FALSE(chassis->gameObject().getComponent<BodyPanel>()->dense()) << "out of the hit's reach";

        auto* lod = p.root->getComponent<engine::LevelOfDetail>();
        ASSERT_NE(lod, nullptr);
        ASSERT_EQ(lod->farRenderers.size(), 2u) << "the coarse body and the wheels in one mesh";
        auto* wheels = lod->farRenderers[1]->gameObject().getComponent<engine::MeshFilter>();
        // Four wheels at fewer than 30 triangles each, so under 120 for the merged mesh.
        EXPECT_LT(wheels->mesh->triangleCount(), 4u * 30u);
        for (auto* r : lod->farRenderers) EXPECT_FALSE(r->enabled()) << "near by default";
        for (auto* r : lod->middleRenderers) EXPECT_FALSE(r->enabled()) << "near by default";
    }
}

// A part whose coarse mesh is not cut from its grid cannot take the grid tile by tile: it takes it
// whole, as the dent code expects, and the undented copy is the grid.
TEST_F(TruckPackageTest, APartWhoseCoarseMeshIsNotItsGridsTilesTakesTheWholeGridAtOnce) {
    auto* part = scene->createObject("Odd");
    auto* filter = part->addComponent<engine::MeshFilter>();
    // Two divisions give 2 * 2 quads on a face, while the grid below has 6 * 6.
    filter->mesh = engine::Mesh::box({2, 1, 2}, 2); // not one quad a face
    filter->mesh->name = "Odd";
    part->addComponent<BodyPanel>()->makeDense = [] { return engine::Mesh::box({2, 1, 2}, 6); };
    runFor(0.05f);
    std::vector<glm::vec3> original = filter->mesh->vertices;
    BodyPanel::prepareForDent(*filter, sideHit(*filter), 0.5f, original);
    auto* panel = part->getComponent<BodyPanel>();
    EXPECT_TRUE(panel->dense());
    // Dense but not ready: the part has its grid, yet there are no tiles to cut one by one.
    EXPECT_FALSE(panel->faces().ready());
    // Six faces of 6 * 6 quads with two triangles each, 432 in all, which is the complete grid.
    EXPECT_EQ(filter->mesh->triangleCount(), 6u * 6u * 6u * 2u);
    // The box made by `makeDense` is given no name here, so the part's own name has to be carried
    // over to it.
    EXPECT_EQ(filter->mesh->name, "Odd");
    EXPECT_EQ(original, filter->mesh->vertices);
    EXPECT_EQ(panel->restShape(), filter->mesh->vertices);
}

// Small on screen a truck draws its coarse body and wheels, smaller still its coarse body and the
// wheels in one mesh; each switch has a margin either way, and a narrower lens keeps the detail.
TEST_F(TruckPackageTest, TheMainCameraSwitchesATrucksDetailByItsSizeOnScreen) {
    auto p = build(TruckRole::Opponent, TruckModels::opponentLook(2), {0, 0.3f, 0});
    auto* cam = mainCamera();
    auto* camObject = &cam->gameObject();
    auto* lod = p.root->getComponent<engine::LevelOfDetail>();
    using Band = engine::LevelOfDetail::Band;
    // Where each line falls with the default lens.
    auto at = [&](float share) { return lod->size / (2.0f * share * std::tan(glm::radians(cam->fieldOfView) * 0.5f)); };
    // `at` solves the share of the screen for the distance: size / (2 * share * tan(lens / 2)). A
    // size of 6 and a share of 0.1 at 60 degrees give 6 / (0.2 * 0.577), about 52. The next check
    // holds this formula against the engine's own.
    const float middle = at(lod->middleBelow), far = at(lod->farBelow);
    EXPECT_NEAR(engine::LevelOfDetail::screenShare(*cam, lod->size, middle), lod->middleBelow, 1e-5f);
    struct Step {
        float distance;
        Band band;
        float lens = 60.0f;
    };
    // The order matters, because inside the margin the band depends on the one before. From near,
    // 1.03 times the line changes nothing and 1.1 times does; coming back, 0.97 still holds and
    // 0.9 switches. In the last step the 30 degree lens makes the truck about 2.15 times larger on
    // screen, as if it stood at 0.51 of the line, so it is near again.
    for (Step s : {Step{10, Band::Near}, Step{middle * 1.03f, Band::Near}, Step{middle * 1.1f, Band::Middle},
                   Step{middle * 0.97f, Band::Middle}, Step{middle * 0.9f, Band::Near}, Step{far * 1.2f, Band::Far},
                   Step{far * 0.97f, Band::Far}, Step{far * 0.9f, Band::Middle}, Step{far * 1.03f, Band::Middle},
                   Step{middle * 1.1f, Band::Near, 30.0f}}) {
        SCOPED_TRACE(s.distance);
        cam->fieldOfView = s.lens;
        camObject->transform.setPosition(p.root->transform.position() + glm::vec3(0, 0, -s.distance));
        runFor(0.05f);
        EXPECT_EQ(lod->band(), s.band);
        const auto& shown = s.band == Band::Near ? lod->nearRenderers : s.band == Band::Middle ? lod->middleRenderers : lod->farRenderers;
        // The lists overlap: the coarse body is in both the middle and the far one. A renderer is
        // therefore expected on if it appears in the shown list, whichever list it is reached
        // through.
        for (auto* list : {&lod->nearRenderers, &lod->middleRenderers, &lod->farRenderers})
            for (auto* r : *list) EXPECT_EQ(r->enabled(), std::find(shown.begin(), shown.end(), r) != shown.end()) << r->gameObject().path();
    }
}

// Where no frame is drawn (the headless backend) a truck across the arena never builds its coarse
// body, though its detail is picked far; the first drawn frame builds it.
TEST_F(TruckPackageTest, ACoarseBodyWaitsWhileNoFrameIsDrawn) {
    auto p = build(TruckRole::Opponent, TruckModels::opponentLook(2), {0, 0.3f, 0});
    mainCamera()->gameObject().transform.setPosition(p.root->transform.position() + glm::vec3(0, 0, -80.0f));
    auto* lod = p.root->getComponent<engine::LevelOfDetail>();
    ASSERT_NE(lod, nullptr);
    engine::MeshFilter* coarse = nullptr;
    for (auto* r : lod->farRenderers)
        if (r->gameObject().name == "CoarseBody") coarse = r->gameObject().getComponent<engine::MeshFilter>();
    ASSERT_NE(coarse, nullptr);
    {
        engine::HeadlessBackend headless;
        // Takes the backend away again even when the ASSERT below returns early. It is declared
        // after `headless` and so destroyed before it, which keeps the runtime from holding a
        // pointer to a dead backend.
        struct Restore {
            ~Restore() { engine::Runtime::setBackend(nullptr); }
        } restore;
        engine::Runtime::setBackend(&headless);
        runFor(0.5f);
        // The band is already far here, so the empty mesh checked next is down to nothing being
        // drawn and not to the truck still counting as near.
        ASSERT_EQ(lod->band(), engine::LevelOfDetail::Band::Far);
        EXPECT_TRUE(!coarse->mesh || coarse->mesh->vertices.empty()) << "not drawn, not built";
    }
    // The headless backend is gone at this point, and a single step has to be enough to build the
    // body.
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_EQ(lod->band(), engine::LevelOfDetail::Band::Far);
    ASSERT_NE(coarse->mesh, nullptr);
    EXPECT_FALSE(coarse->mesh->vertices.empty()) << "built the first frame it is drawn";
}

// The coarse body is the parts as they are: before a hit the same triangles as the parts together;
// dented, fewer, with the dent's deepest point drawn where the cab has it; repaired, the parts again.
// Near the camera it is not drawn and not built again; the frame it is drawn again it has the dents.
TEST_F(TruckPackageTest, TheCoarseBodyOfASmallTruckOnScreenShowsItsDents) {
    auto p = build(TruckRole::Player, TruckModels::playerLook(0), {0, 0.3f, 0});
    auto* cam = mainCamera();
    auto* camObject = &cam->gameObject();
    auto* lod = p.root->getComponent<engine::LevelOfDetail>();
    ASSERT_NE(lod, nullptr);
    // The distance at which the middle detail begins, plus 10 percent to get past the margin that
    // would otherwise hold the truck in the near band.
    const float small = 1.1f * lod->size / (2.0f * lod->middleBelow * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    auto cameraAt = [&](float distance) { camObject->transform.setPosition(p.root->transform.position() + glm::vec3(0, 0, -distance)); };
    cameraAt(small);
    runFor(0.5f);
    ASSERT_EQ(lod->band(), engine::LevelOfDetail::Band::Middle);
    engine::MeshFilter* coarse = nullptr;
    for (auto* r : lod->middleRenderers)
        if (r->gameObject().name == "CoarseBody") coarse = r->gameObject().getComponent<engine::MeshFilter>();
    ASSERT_NE(coarse, nullptr);
    // The solid parts: the player's windows stay a part of their own.
    auto solid = [&] {
        // Lists triangle corners in drawing order by following the indices. Two meshes that share
        // their vertices differently but draw the same triangles then compare as equal.
        size_t triangles = 0;
        std::vector<glm::vec3> drawn;
        for (auto* mf : p.bodyMeshes) {
            if (mf->gameObject().name == "Glass") continue;
            triangles += mf->mesh->triangleCount();
            for (uint32_t i : mf->mesh->indices) drawn.push_back(mf->mesh->vertices[i]);
        }
        return std::pair{triangles, drawn};
    };
    auto drawnBy = [](const engine::Mesh& m) {
        std::vector<glm::vec3> out;
        for (uint32_t i : m.indices) out.push_back(m.vertices[i]);
        return out;
    };
    auto [before, corners] = solid();
    EXPECT_EQ(coarse->mesh->triangleCount(), before);
    EXPECT_EQ(drawnBy(*coarse->mesh), corners) << "the parts' triangles, one after the other";

    auto* cab = p.bodyMeshes[1];
    auto* panel = cab->gameObject().getComponent<BodyPanel>();
    strikeCabOnAGridVertex(p);
    // Gives the coarse body, which is being drawn at this distance, time to take on the dent.
    runFor(0.05f);
    const auto rest = panel->restShape();
    // Finds the vertex that has moved furthest from its undented place. The index is used again
    // after the second strike, which lands on the same grid vertex.
    size_t deepest = 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (glm::distance(rest[i], cab->mesh->vertices[i]) > glm::distance(rest[deepest], cab->mesh->vertices[deepest])) deepest = i;
    const glm::vec3 dent = cab->mesh->vertices[deepest];
    ASSERT_GT(glm::distance(rest[deepest], dent), 0.3f);
    auto [dented, dentedCorners] = solid();
    // The body now sits between two limits: fewer triangles than the dented parts together, more
    // than before the hit.
    EXPECT_LT(coarse->mesh->triangleCount(), dented);
    EXPECT_GT(coarse->mesh->triangleCount(), before) << "the dent takes more than the coarse tiles";
    const auto coarseCorners = drawnBy(*coarse->mesh);
    EXPECT_TRUE(std::any_of(coarseCorners.begin(), coarseCorners.end(), [&](const glm::vec3& v) { return glm::distance(v, dent) < 1e-4f; }))
        << "the dent's deepest point is drawn";

    p.controller->repairNow = true;
    runFor(6.0f);
    float most = 0.0f;
    for (size_t i = 0; i < rest.size(); ++i) most = std::max(most, glm::distance(rest[i], cab->mesh->vertices[i]));
    EXPECT_LT(most, 0.002f);
    const auto repaired = drawnBy(*coarse->mesh);
    EXPECT_FALSE(std::any_of(repaired.begin(), repaired.end(), [&](const glm::vec3& v) { return glm::distance(v, dent) < 1e-3f; }))
        << "repaired, the coarse body follows";

    cameraAt(10.0f);
    runFor(0.05f);
    ASSERT_EQ(lod->band(), engine::LevelOfDetail::Band::Near);
    // The version stands for the state of the mesh: if it is unchanged after the next strike, the
    // coarse body was not touched.
    const uint64_t kept = coarse->mesh->version();
    strikeCabOnAGridVertex(p);
    runFor(0.1f);
    EXPECT_EQ(coarse->mesh->version(), kept) << "not drawn, not built";
    cameraAt(small);
    // Exactly one frame, so a coarse body that caught up a frame late would fail here.
    engine::Runtime::step(1.0f / 60.0f);
    ASSERT_EQ(lod->band(), engine::LevelOfDetail::Band::Middle);
    const glm::vec3 again = cab->mesh->vertices[deepest];
    ASSERT_GT(glm::distance(rest[deepest], again), 0.3f);
    const auto redrawn = drawnBy(*coarse->mesh);
    EXPECT_TRUE(std::any_of(redrawn.begin(), redrawn.end(), [&](const glm::vec3& v) { return glm::distance(v, again) < 1e-4f; }))
        << "the frame it is drawn again it has the dent";
}

TEST_F(TruckPackageTest, EnginePitchRisesWithSpeedFromTheLowestPitch) {
    auto p = build(TruckRole::Player, TruckModels::playerLook(0));
    // Sets a known idle pitch, so the check at standstill does not depend on the default.
    p.controller->minEngineSoundPitch = 0.35f;
    runFor(1.0f);
    EXPECT_NEAR(p.controller->enginePitch(), 0.35f, 0.02f);
    p.controller->canControl = true;
    Input::setKey(Key::Up, true);
    runFor(3.0f);
    EXPECT_GT(p.controller->enginePitch(), 0.6f);
    // Lets the key go, so that it is not still held for whatever runs next.
    Input::reset();
}

TEST_F(TruckPackageTest, EnginePitchClimbsThroughEachGearAndDropsAtTheChange) {
    auto p = build(TruckRole::Player, TruckModels::playerLook(0));
    const TruckController& t = *p.controller;
    int gear = 0;
    // The function is called directly with a fraction of the top speed; nothing has to drive.
    float last = t.gearPitch(0.0f, false, &gear);
    EXPECT_EQ(gear, 1);
    EXPECT_NEAR(last, t.minEngineSoundPitch, 1e-5f);
    int shifts = 0;
    // Sweeps from 1 to 100 percent in steps of 1. Each step must either climb within its gear or
    // move up exactly one gear with a lower pitch; staying level fails.
    for (int i = 1; i <= 100; ++i) {
        int g = 0;
        float pitch = t.gearPitch(float(i) / 100.0f, false, &g);
        if (g != gear) {
            EXPECT_EQ(g, gear + 1) << "one gear at a time";
            EXPECT_LT(pitch, last) << "the revs drop at the change to gear " << g;
            ++shifts;
        } else {
            EXPECT_GT(pitch, last) << "and climb within gear " << g;
        }
        gear = g;
        last = pitch;
    }
    // Changes are counted, not gears: five gears, for example, would give four changes.
    EXPECT_EQ(shifts, TruckController::kGears - 1);
    EXPECT_NEAR(last, t.maxEngineSoundPitch, 1e-4f) << "flat out in top gear";
    t.gearPitch(0.5f, true, &gear);
    EXPECT_EQ(gear, -1);
    EXPECT_GT(t.gearPitch(0.9f, true), t.gearPitch(0.1f, true)) << "reverse whines up in one gear";
}

} // namespace
