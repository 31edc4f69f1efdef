/*
 * Feeds hand-made collisions to EnemyDamage and checks the two things it does with them: denting
 * meshes and making a truck lighter for a while so that it is knocked back. The dent tests use a
 * plain box, where distances are easy to work out, and compare its vertices with a copy taken
 * before the first hit. The knock-back tests use real trucks and step time to see the mass drop
 * and return. A scene must be stepped once before a hit is sent, so that the component has
 * started.
 */
#include "TruckFixture.hpp"

#include "engine/render/MeshFilter.hpp"
#include "game/vehicles/EnemyDamage.hpp"

#include <algorithm>

namespace game::testing {
namespace {

// Each call to openDummy() opens a new arena and sets all four fields again, so a test may call it
// several times.
class EnemyDamageTest : public TruckFixture {
protected:
    // A 2-unit box body (a grid vertex every 0.25 units) under an object with EnemyDamage.
    void openDummy(float maximumDamage = 0.5f) {
        openArena({}, false);
        auto& s = scene();
        s.beginBatch();
        dummy = s.createObject("Dummy");
        dummy->transform.localPosition = {0, 10, 0};
        auto* bodyObject = s.createObject("Body", dummy);
        mesh = engine::Mesh::box({2, 2, 2}, 8);
        bodyObject->addComponent<engine::MeshFilter>()->mesh = mesh;
        damage = dummy->addComponent<EnemyDamage>();
        damage->useDamage = true;
        damage->maximumDamage = maximumDamage;
        s.endBatch();
        // A copy, because dents are written into the very mesh that the test holds.
        original = mesh->vertices;
        step(1);
    }
    // Returns the nearest vertex, the first one on a tie. It has to be called before the hit,
    // while the vertices are still on their grid.
    size_t vertexAt(glm::vec3 local) const {
        size_t best = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            if (glm::distance(mesh->vertices[i], local) < glm::distance(mesh->vertices[best], local)) best = i;
        return best;
    }
    // A side hit on the +x face at a local point, the other truck coming in along -x.
    void sideHit(glm::vec3 localPoint, float speed) {
        // The dummy stands at y = 10 without rotation, so adding 10 to y turns a local point into
        // the world point a contact carries.
        damage->onCollisionEnter(collisionWith(nullptr, {-speed, 0, 0}, localPoint + glm::vec3(0, 10, 0), {-1, 0, 0}));
    }
    float moved(size_t i) const { return glm::distance(mesh->vertices[i], original[i]); }

    engine::GameObject* dummy = nullptr;
    EnemyDamage* damage = nullptr;
    engine::MeshPtr mesh;
    std::vector<glm::vec3> original;
};

TEST_F(EnemyDamageTest, HeadOnGlancingHitAtTwentyFiveDentsHalfAUnitAtTheContact) {
    openDummy();
    size_t centre = vertexAt({1, 0, 0}), near = vertexAt({1, 0.25f, 0}), far = vertexAt({1, 0.75f, 0});
    // Speed 25 gives a dent of 0.5, or 0.02 for each unit of speed. The dent reaches 0.5 units:
    // the vertex 0.25 away moves 0.5 x (1 - 0.25 / 0.5) = 0.25, and the one 0.75 away stays put.
    sideHit({1, 0, 0}, 25.0f);
    EXPECT_NEAR(moved(centre), 0.5f, 0.0025f);
    EXPECT_GT(glm::dot(glm::normalize(mesh->vertices[centre] - original[centre]), glm::vec3(-1, 0, 0)), 0.99f) << "pushed in";
    // Linear fall-off: half the dent at half the radius, nothing (beyond the jitter) outside it.
    EXPECT_NEAR(moved(near), 0.25f, 0.0025f);
    EXPECT_EQ(moved(far), 0.0f);
    EXPECT_FALSE(damage->sleep);
    EXPECT_NEAR(mesh->bounds().min.x, -1.0f, 1e-5f);
}

TEST_F(EnemyDamageTest, MaximumDamageClampsTenHitsAndZeroMeansUnlimited) {
    for (float limit : {0.5f, 0.0f}) {
        SCOPED_TRACE(limit);
        openDummy(limit);
        size_t v = vertexAt({1, 0, 0});
        // The hit follows the vertex inwards. Aimed at the original spot, later hits would lose it
        // once it had moved past the dent's radius. Ten hits add up to 2.5 without a limit, while
        // a limit of 0.5 is reached after two.
        for (int i = 0; i < 10; ++i) sideHit(mesh->vertices[v], 12.5f); // 0.25 a hit at the dent itself
        if (limit > 0.0f)
            EXPECT_NEAR(moved(v), 0.5f, 1e-4f);
        else
            EXPECT_NEAR(moved(v), 2.5f, 0.02f);
        EXPECT_GT(glm::dot(glm::normalize(mesh->vertices[v] - original[v]), glm::vec3(-1, 0, 0)), 0.99f);
    }
}

TEST_F(EnemyDamageTest, HitsFromAboveAndWeakGlancesMakeNoDent) {
    openDummy();
    // The point is on the top face and the speed would dent a side by 0.5, so only the direction
    // rules this hit out.
    damage->onCollisionEnter(collisionWith(nullptr, {0, -25, 0}, {0, 11, 0}, {0, -1, 0}));
    // 4.9 units a second straight into the side: below the minimum once glancing.
    sideHit({1, 0, 0}, 4.9f);
    EXPECT_EQ(mesh->vertices, original);
    EXPECT_TRUE(damage->sleep);
}

TEST_F(EnemyDamageTest, EveryContactPointDents) {
    openDummy();
    size_t first = vertexAt({1, 0.5f, 0.5f}), second = vertexAt({1, -0.5f, -0.5f});
    // World heights 10.5 and 9.5 are local 0.5 and -0.5. The two points lie about 1.41 apart, well
    // beyond one dent's radius, so neither can account for the other's depth.
    auto c = collisionWith(nullptr, {-25, 0, 0}, {1, 10.5f, 0.5f}, {-1, 0, 0});
    c.contacts.push_back({{1, 9.5f, -0.5f}, {-1, 0, 0}, 0.0f, nullptr, nullptr});
    damage->onCollisionEnter(c);
    EXPECT_NEAR(moved(first), 0.5f, 0.0025f);
    EXPECT_NEAR(moved(second), 0.5f, 0.0025f);
}

TEST_F(EnemyDamageTest, RepairPullsVerticesBackToWithinTwoThousandthsAndStops) {
    openDummy();
    sideHit({1, 0, 0}, 25.0f);
    damage->repairNow = true;
    int frames = 0;
    // The component clears repairNow itself when it is done; the frame cap ends the loop if that
    // never happens.
    while (damage->repairNow && frames < 600) {
        step(1);
        ++frames;
    }
    EXPECT_FALSE(damage->repairNow);
    EXPECT_TRUE(damage->sleep);
    EXPECT_GT(frames, 100) << "a gradual repair";
    float worst = 0.0f;
    for (size_t i = 0; i < original.size(); ++i) worst = std::max(worst, moved(i));
    EXPECT_LT(worst, 0.002f);
    // Repair stops once the vertices are close enough, so a repaired mesh is not equal to the
    // original and must be compared with a tolerance.
    EXPECT_GT(worst, 0.0f) << "never snapped home";
}

TEST_F(EnemyDamageTest, AutomaticListSkipsWheelsHealthBarAndHiddenWreck) {
    openArena({}, false);
    auto* opp = spawnOpponent({0, 0.3f, 0});
    step(1);
    auto& list = opp->getComponent<EnemyDamage>()->deformableMeshFilters;
    std::vector<std::string> names;
    for (auto* mf : list) names.push_back(mf->gameObject().name);
    // Comparing whole vectors checks the order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Chassis", "Cab", "Bed"}));
    size_t vertices = 0;
    for (auto* mf : list) vertices += mf->mesh->vertices.size();
    EXPECT_GT(vertices, 1000u) << "dense enough for dents to show";
}

TEST_F(EnemyDamageTest, ListFromSceneDataIsUsedAsGivenWheelsIncluded) {
    openArena({}, false);
    engine::GameObject* opp = nullptr;
    opp = scene().instantiate(engine::Prefab{"Given", [](engine::GameObject& root) {
                                  TruckPrefabs::opponent(1).build(root);
                                  auto* d = root.getComponent<EnemyDamage>();
                                  // Set while the prefab is being built, before the component
                                  // starts, so the list is already filled when it would otherwise
                                  // be gathered automatically.
                                  d->deformableMeshFilters = {root.findDeep("FrontLeftWheel")->getComponent<engine::MeshFilter>()};
                              }},
                              {0, 0.3f, 0});
    step(1);
    auto* d = opp->getComponent<EnemyDamage>();
    ASSERT_EQ(d->deformableMeshFilters.size(), 1u);
    EXPECT_EQ(d->deformableMeshFilters[0]->gameObject().name, "FrontLeftWheel");
    ASSERT_NE(d->originals(), nullptr);
    // Entry i of originals() belongs to filter i of the list and holds as many vertices as that
    // filter's mesh.
    EXPECT_EQ((*d->originals())[0].meshVerts.size(), d->deformableMeshFilters[0]->mesh->vertices.size());
}

TEST_F(EnemyDamageTest, KnockBackLightensThisTruckAndTwoRoutinesOverlap) {
    openArena({}, false);
    auto* player = spawnPlayer({0, 0.3f, -20});
    auto* opp = spawnOpponent({0, 0.3f, 20});
    step(1);
    auto* d = opp->getComponent<EnemyDamage>();
    auto& mass = body(opp);
    d->onCollisionEnter(collisionWith(player, {0, 0, -25.0f}));
    EXPECT_EQ(mass.mass(), 1350.0f) << "a relative speed of exactly 25 is not enough";
    d->onCollisionEnter(collisionWith(player, {0, 0, -26.0f}));
    EXPECT_EQ(mass.mass(), 200.0f);
    run(1.0);
    d->onCollisionEnter(collisionWith(player, {0, 0, -30.0f}));
    EXPECT_EQ(mass.mass(), 200.0f);
    // 1.0 + 1.12 puts the clock at 2.12 s after the first drop, just past its end at 2.1 s. The
    // second hit did not extend it.
    run(1.12);
    EXPECT_EQ(mass.mass(), 1350.0f) << "the first routine restores it at 2.1 s";
    // 700 is only a marker. The mass is already back at 1350, so without it the second routine's
    // write could not be seen.
    mass.setMass(700.0f);
    run(1.0);
    EXPECT_EQ(mass.mass(), 1350.0f) << "the second sets it again at 3.1 s";
    EXPECT_EQ(body(player).mass(), 1350.0f);
}

// For an object named Truck the roles turn round: the player drops to 300 and the truck that was
// hit keeps its 1350. The relative speed is 10 in both hits, so it is the truck's own speed, 5 and
// then 8, that decides.
TEST_F(EnemyDamageTest, KnockBackOfATruckNamedTruckLightensThePlayer) {
    openArena({}, false);
    auto* player = spawnPlayer({0, 0.3f, -20});
    auto* opp = spawnOpponent({0, 0.3f, 20});
    opp->name = "Truck";
    step(1);
    auto* d = opp->getComponent<EnemyDamage>();
    body(opp).setVelocity({0, 0, -5.0f});
    d->onCollisionEnter(collisionWith(player, {0, 0, 10.0f}));
    EXPECT_EQ(body(player).mass(), 1350.0f) << "its own speed must be above 5";
    // The player is remembered even from a hit too slow to lighten anyone.
    EXPECT_EQ(d->rememberedPlayer(), player);
    body(opp).setVelocity({0, 0, -8.0f});
    d->onCollisionEnter(collisionWith(player, {0, 0, 10.0f}));
    EXPECT_EQ(body(player).mass(), 300.0f);
    EXPECT_EQ(body(opp).mass(), 1350.0f);
    run(2.15);
    EXPECT_EQ(body(player).mass(), 1350.0f);
}

TEST_F(EnemyDamageTest, KnockBackWorksWithoutDentsAndIgnoresWeakOrNonPlayerHits) {
    openArena({}, false);
    auto* player = spawnPlayer({0, 0.3f, -20});
    auto* opp = spawnOpponent({0, 0.3f, 20});
    auto* other = spawnOpponent({20, 0.3f, 20});
    step(1);
    auto* d = opp->getComponent<EnemyDamage>();
    d->useDamage = false;
    d->onCollisionEnter(collisionWith(player, {0, 0, -4.99f}));
    EXPECT_FALSE(d->SelfMassReduce) << "below the minimum: stopped before the knock-back";
    d->onCollisionEnter(collisionWith(player, {0, 0, -5.0f}));
    // The flag is set from a relative speed of 5, well before the mass drops, which takes more
    // than 25.
    EXPECT_TRUE(d->SelfMassReduce) << "exactly 5 passes";
    d->SelfMassReduce = false;
    // Same speed as the player's hit below, so what differs is who did the hitting.
    d->onCollisionEnter(collisionWith(other, {0, 0, -40.0f}));
    EXPECT_EQ(body(opp).mass(), 1350.0f);
    d->onCollisionEnter(collisionWith(player, {0, 0, -40.0f}));
    EXPECT_EQ(body(opp).mass(), 200.0f);
}

} // namespace
} // namespace game::testing
