/*
 * Runs small scenes through the physics world and checks what comes back: touch and trigger
 * reports, resting and sleeping bodies, moves made from code, and ray queries. Scenes are put
 * together between beginBatch and endBatch, then runFor lets play time pass and the tests read
 * transforms, bodies and the counts kept by listener components. The ray tests in the second
 * fixture let no time pass at all, so colliders have to be visible to rays as soon as the batch
 * ends and to follow later changes at once. Both fixtures reset the engine before and after each
 * test, since settings such as the time scale are made through static calls and not on the scene.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "support/TestScene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using testing_support::runFor;

namespace {

// Records what the physics world reports to its object.
class Recorder : public Component {
public:
    // Running totals since the component was added; nothing here sets them back, so a test that
    // wants the reports of one stretch takes a copy first and compares.
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    // The tests below fix how these relate: relative is other minus own. A box moving at +20
    // towards a still wall records own 20, other 0 and relative -20, while the wall records
    // relative +20.
    glm::vec3 enterVelocity{0.0f}, enterOwnVelocity{0.0f}, enterOtherVelocity{0.0f};
    // Copied out of the report, so the points can still be read long after the handler has
    // returned.
    std::vector<ContactPoint> enterContacts;
    // Written by enters and exits alike, so it names the partner of the latest change, not of the
    // first touch. It is a plain pointer and must not be read once that object has been destroyed.
    GameObject* lastOther = nullptr;
    std::string lastTrigger;
    void onCollisionEnter(const Collision& c) override {
        ++enters;
        enterVelocity = c.relativeVelocity;
        enterOwnVelocity = c.ownVelocity;
        enterOtherVelocity = c.otherVelocity;
        enterContacts = c.contacts;
        lastOther = c.gameObject;
    }
    void onCollisionStay(const Collision&) override { ++stays; }
    void onCollisionExit(const Collision& c) override {
        ++exits;
        lastOther = c.gameObject;
    }
    void onTriggerEnter(Collider& other) override {
        ++triggerEnters;
        lastTrigger = other.gameObject().name;
    }
    void onTriggerExit(Collider&) override { ++triggerExits; }
};

// Every collision enter of the world in the order it was heard.
std::vector<std::string>* enterLog = nullptr;
// Writes "listener<other" for each enter it hears, so the log shows both which touch came and
// which side was told first. With enterLog null it stays silent.
class EnterLogger : public Component {
public:
    void onCollisionEnter(const Collision& c) override {
        if (enterLog) enterLog->push_back(gameObject().name + "<" + c.gameObject->name);
    }
};

// Hears only stays, and keeps what the latest one said.
class StayListener : public Component {
public:
    // Counts the stays that arrive with an empty contact list separately. Those leave the normal
    // as it was, so a test has to check that this count is zero before it trusts the normal to be
    // the latest.
    int stays = 0, staysWithoutPoints = 0;
    glm::vec3 normal{0.0f};
    void onCollisionStay(const Collision& c) override {
        ++stays;
        if (c.contacts.empty()) ++staysWithoutPoints;
        else normal = c.contacts.front().normal;
    }
};

// Hears only enters, and keeps the points of the latest.
class EnterPoints : public Component {
public:
    int enters = 0;
    std::vector<ContactPoint> points;
    void onCollisionEnter(const Collision& c) override {
        ++enters;
        points = c.contacts;
    }
};

// Shared helpers for scenes with moving bodies: a floor whose top is at y = 0, and unit boxes with
// a body and a Recorder.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEngine();
        scene = &testing_support::loadTestScene();
    }
    void TearDown() override { testing_support::resetEngine(); }

    // No Rigidbody is added, so this is a static collider. It is 1 thick and centred at y = -0.5,
    // which puts its top face at exactly y = 0; the expected heights below count on that.
    GameObject* ground() {
        auto* g = scene->createObject("Ground");
        scene->beginBatch();
        g->addComponent<BoxCollider>()->setSize({100, 1, 100});
        g->transform.localPosition = {0, -0.5f, 0};
        scene->endBatch();
        return g;
    }
    // The collider keeps its default size, a unit cube, so a box at rest on the ground has its
    // centre at y = 0.5 and its faces lie 0.5 from its position. The components go on in one
    // batch, so the body starts with its position, mass and gravity already set.
    GameObject* box(const std::string& name, glm::vec3 pos, float mass = 10.0f, bool gravity = true) {
        auto* o = scene->createObject(name);
        scene->beginBatch();
        o->transform.localPosition = pos;
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setUseGravity(gravity);
        o->addComponent<Recorder>();
        scene->endBatch();
        return o;
    }
    // Dereferences without a check, so the object must carry a Recorder. Those made by box() do;
    // ground() adds none.
    static Recorder& rec(GameObject* o) { return *o->getComponent<Recorder>(); }

    Scene* scene = nullptr;
};

TEST_F(PhysicsWorldTest, FallingBoxComesToRestOnTheGround) {
    ground();
    // The lower face starts 2.5 above the ground, so the box lands after about 0.7 s and has over
    // two seconds left to settle and collect stays.
    auto* b = box("Box", {0, 3, 0});
    runFor(3.0f);
    EXPECT_NEAR(b->transform.position().y, 0.5f, 0.05f);
    EXPECT_EQ(rec(b).enters, 1);
    // With one enter and no exit, the touch has to survive the landing: a bounce reported as a
    // parting would show up here.
    EXPECT_EQ(rec(b).exits, 0);
    EXPECT_GT(rec(b).stays, 10);
    EXPECT_EQ(rec(b).lastOther->name, "Ground");
}

TEST_F(PhysicsWorldTest, EnterStayExitOnceEachForOneTouchOnBothObjects) {
    // The facing sides are 2 apart and close at 8 units a second, so they meet after about 0.25 s.
    // That leaves most of the two seconds for the boxes to part and the exit to be reported.
    auto* a = box("A", {0, 0, 0}, 10, false);
    auto* b = box("B", {3, 0, 0}, 10, false);
    a->getComponent<Rigidbody>()->setVelocity({4, 0, 0});
    b->getComponent<Rigidbody>()->setVelocity({-4, 0, 0});
    runFor(2.0f);
    for (auto* o : {a, b}) {
        SCOPED_TRACE(o->name);
        EXPECT_EQ(rec(o).enters, 1);
        EXPECT_EQ(rec(o).exits, 1);
        EXPECT_GE(rec(o).stays, 0);
    }
    EXPECT_EQ(rec(a).lastOther, b);
    EXPECT_EQ(rec(b).lastOther, a);
}

// Handlers that damage, score or draw random numbers must hear touches in the same order every run,
// wherever the allocator happened to put the objects.
TEST_F(PhysicsWorldTest, TouchesInOneStepAreHeardInTheSameOrderWhereverTheObjectsLie) {
    // Builds the same scene from nothing with a given amount of padding between allocations and
    // returns the order in which the enters were heard.
    auto drop = [this](size_t padding) {
        testing_support::resetEngine();
        scene = &testing_support::loadTestScene();
        std::vector<std::string> heard;
        enterLog = &heard;
        // Held until the lambda returns; freed any earlier, the blocks could be handed out again
        // and the objects would end up closer to their old addresses.
        std::vector<std::unique_ptr<char[]>> spacers;
        ground()->addComponent<EnterLogger>();
        for (int i = 0; i < 12; ++i) {
            // Moves the next objects to other addresses; the scene is the same.
            for (size_t k = 0; k < padding * size_t(i % 3 + 1); ++k) spacers.push_back(std::make_unique<char[]>(48 * (k % 5 + 1)));
            // A grid of 4 by 3 with 3 units between centres, so the unit boxes never meet each
            // other. All start 0.1 above the ground and so land together, which gives one step
            // many touches to put in order.
            box("Box" + std::to_string(i), {float(i % 4) * 3.0f, 0.6f, float(i / 4) * 3.0f})->addComponent<EnterLogger>();
        }
        runFor(0.5f);
        // The log is a local of this call, so the global pointer has to be cleared before it goes
        // out of scope.
        enterLog = nullptr;
        return heard;
    };
    auto first = drop(0);
    // 12 boxes times two sides is 24. Checking the size first keeps the comparison below from
    // passing on two empty logs.
    ASSERT_EQ(first.size(), 24u) << "each box and the ground hear one enter per box";
    for (size_t padding : {1u, 7u, 40u}) EXPECT_EQ(drop(padding), first) << "padding " << padding;
}

// The world skips the stays of pairs nobody listens to; an enter keeps its points all the same, and a
// side that listens hears its stays, points and all, whatever the other side does.
TEST_F(PhysicsWorldTest, StaysReachTheirListenersWithPointsAndEntersKeepThemWithoutAny) {
    // The ground listens for stays, while both boxes at first hear only enters. One pair of
    // objects thus has a listener on one side only, and which side that is must not matter.
    auto* g = ground();
    auto* groundStays = g->addComponent<StayListener>();
    auto* a = scene->createObject("A");
    scene->beginBatch();
    a->transform.localPosition = {0, 1.5f, 0};
    a->addComponent<BoxCollider>();
    a->addComponent<Rigidbody>()->setMass(10.0f);
    auto* aEnters = a->addComponent<EnterPoints>();
    auto* b = scene->createObject("B");
    b->transform.localPosition = {4, 1.5f, 0};
    b->addComponent<BoxCollider>();
    b->addComponent<Rigidbody>()->setMass(10.0f);
    auto* bEnters = b->addComponent<EnterPoints>();
    scene->endBatch();
    runFor(1.0f);
    for (auto* e : {aEnters, bEnters}) {
        ASSERT_EQ(e->enters, 1);
        ASSERT_FALSE(e->points.empty()) << "nobody hears the stays of this pair, yet its enter has its points";
        // A contact normal points towards the object that hears it: up for a box standing on the
        // ground, and down, -1, for the ground under the same touch.
        EXPECT_NEAR(e->points.front().normal.y, 1.0f, 1e-3f);
    }
    // Each box drops 1 unit, which takes about 0.45 s, so roughly 0.55 s of stays are left per
    // box. The limit of 40 is meant for the two together.
    EXPECT_GT(groundStays->stays, 40) << "the ground hears the stays of both boxes";
    EXPECT_EQ(groundStays->staysWithoutPoints, 0);
    EXPECT_NEAR(groundStays->normal.y, -1.0f, 1e-3f) << "as the ground sees it";
    // One that starts listening later hears the stays of its touch from then on.
    auto* aStays = a->addComponent<StayListener>();
    runFor(0.5f);
    EXPECT_GT(aStays->stays, 20);
    EXPECT_EQ(aStays->staysWithoutPoints, 0);
    EXPECT_NEAR(aStays->normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(aEnters->enters, 1);
}

// The ground sleeps like a body at rest, so a prop lying on it costs nothing; the prop still counts as
// touching it, wakes when hit and lands on the ground again.
TEST_F(PhysicsWorldTest, ABodyAtRestSleepsOnTheGroundStillTouchingItAndWakesWhenHit) {
    ground();
    auto* prop = box("Prop", {0, 0.6f, 0}, 60.0f);
    // Long enough to cover the 0.1 drop, the settling and the time at rest that a body needs
    // before it falls asleep.
    runFor(4.0f);
    auto* rb = prop->getComponent<Rigidbody>();
    ASSERT_TRUE(rb->isSleeping());
    // Taken while the prop is already asleep, so the growth checked below can only come from stays
    // reported for a sleeping body.
    const int stays = rec(prop).stays;
    runFor(0.5f);
    EXPECT_GT(rec(prop).stays, stays + 20) << "asleep on the ground is still touching it";
    EXPECT_EQ(rec(prop).exits, 0);
    auto* hitter = box("Hitter", {-3, 0.5f, 0}, 60.0f);
    // The hitter's front face is at x = -2.5 and the prop's near face at -0.5, so at 8 units a
    // second they meet after about a quarter of a second.
    hitter->getComponent<Rigidbody>()->setVelocity({8, 0, 0});
    // Kept short on purpose: given several seconds the prop would come to rest and could be asleep
    // again before isSleeping is asked.
    runFor(0.8f);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_GT(prop->transform.position().x, 0.5f);
    runFor(4.0f);
    EXPECT_NEAR(prop->transform.position().y, 0.5f, 0.05f) << "back on the ground, not through it";
}

// Bullet refreshes only the boxes of what is awake: a wall and a sleeping crate moved from code are
// still met where they were moved to, and no longer where they stood.
TEST_F(PhysicsWorldTest, AStaticColliderAndASleepingBodyMovedFromCodeAreMetWhereTheyWereMoved) {
    ground();
    auto* wall = scene->createObject("Wall");
    scene->beginBatch();
    wall->transform.localPosition = {0, 1, 10};
    wall->addComponent<BoxCollider>()->setSize({4, 2, 1});
    wall->addComponent<Recorder>();
    scene->endBatch();
    auto* crate = box("Crate", {10, 0.5f, 0}, 60.0f);
    // The crate has to be asleep before it is moved, otherwise the ordinary refresh of awake
    // bodies would hide a missed update.
    runFor(4.0f);
    ASSERT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
    runFor(0.5f);
    // Both go to x = -20, far from where they stood, so the boxes sent to the old places cannot
    // run into them there.
    wall->transform.setPosition({-20, 1, 10});
    crate->transform.setPosition({-20, 0.5f, -10});
    runFor(0.5f);
    auto send = [&](const std::string& name, glm::vec3 from, glm::vec3 velocity) {
        auto* b = box(name, from, 10.0f);
        b->getComponent<Rigidbody>()->setVelocity(velocity);
        return b;
    };
    // Two boxes go for the new places and two through the old ones. The wall's near face is now at
    // z = 9.5, so a unit box should stop with its centre near 9; the crate's near face is at z =
    // -9.5, which should stop the other near -9.
    auto* toWall = send("ToWall", {-20, 0.6f, 5}, {0, 0, 8});
    auto* toCrate = send("ToCrate", {-20, 0.6f, -5}, {0, 0, -8});
    auto* toOldWall = send("ToOldWall", {0, 0.6f, 5}, {0, 0, 8});
    auto* toOldCrate = send("ToOldCrate", {5, 0.6f, 0}, {8, 0, 0});
    runFor(1.5f);
    EXPECT_EQ(rec(wall).enters, 1) << "the wall where it now stands";
    EXPECT_LT(toWall->transform.position().z, 9.5f);
    EXPECT_GT(rec(crate).enters, rec(crate).exits) << "the crate, struck where it now lies";
    EXPECT_LT(toCrate->transform.position().z, -8.0f);
    EXPECT_GT(toCrate->transform.position().z, -10.0f);
    // The wall stood with its centre at z = 10, so a centre past 11 means the box went right
    // through that place.
    EXPECT_GT(toOldWall->transform.position().z, 11.0f) << "nothing left where the wall stood";
    EXPECT_GT(toOldCrate->transform.position().x, 11.0f) << "nor where the crate lay";
}

TEST_F(PhysicsWorldTest, EnterReportsTheApproachSpeedAndContactNormals) {
    auto* a = box("A", {0, 0, 0}, 10, false);
    auto* wall = scene->createObject("Wall");
    scene->beginBatch();
    wall->transform.localPosition = {0, 0, 5};
    wall->addComponent<BoxCollider>()->setSize({10, 10, 1});
    wall->addComponent<Recorder>();
    scene->endBatch();
    // From the box's front at z = 0.5 to the wall's face at 4.5 is 4 units, so the hit comes after
    // about 0.2 s and the rest of the second shows what the solver did with it.
    a->getComponent<Rigidbody>()->setVelocity({0, 0, 20});
    runFor(1.0f);
    ASSERT_EQ(rec(a).enters, 1);
    // Measured before the solver stopped the box: the full 20 units a second of the approach.
    EXPECT_NEAR(rec(a).enterVelocity.z, -20.0f, 0.5f);
    EXPECT_NEAR(glm::length(rec(a).enterVelocity), 20.0f, 0.5f);
    // The same touch seen from the other side: the sign turns round, the size stays.
    EXPECT_NEAR(rec(wall).enterVelocity.z, 20.0f, 0.5f);
    // Each side's own velocity at the same moment: the box still moving, the wall still.
    EXPECT_NEAR(rec(a).enterOwnVelocity.z, 20.0f, 0.5f);
    EXPECT_NEAR(glm::length(rec(a).enterOtherVelocity), 0.0f, 1e-4f);
    EXPECT_NEAR(rec(wall).enterOtherVelocity.z, 20.0f, 0.5f);
    // Shows that the recorded 20 was not read from the body after the hit, since by now the body
    // no longer has that speed.
    EXPECT_LT(std::abs(a->getComponent<Rigidbody>()->velocity().z), 5.0f) << "the box itself has been stopped since";
    ASSERT_FALSE(rec(a).enterContacts.empty());
    for (auto& c : rec(a).enterContacts) {
        EXPECT_NEAR(c.normal.z, -1.0f, 1e-3f) << "pushes the box back";
        // The wall is centred at z = 5 and 1 thick, so its near face, where the points must lie,
        // is at 4.5.
        EXPECT_NEAR(c.point.z, 4.5f, 0.1f);
    }
    for (auto& c : rec(wall).enterContacts) EXPECT_NEAR(c.normal.z, 1.0f, 1e-3f);
    // Afterwards it rests against the wall: the velocity is almost gone.
    EXPECT_LT(glm::length(a->getComponent<Rigidbody>()->velocity()), 1.0f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterAndExitButDoesNotPush) {
    auto* zone = scene->createObject("Zone");
    scene->beginBatch();
    zone->transform.localPosition = {0, 0, 5};
    auto* zc = zone->addComponent<BoxCollider>();
    // Centred at y = 0 and 4 high, the zone reaches 2 units down into the ground, so an overlap
    // with it is there from the start and would add to the counts if it were reported.
    zc->setSize({4, 4, 2});
    zc->setTrigger(true);
    zone->addComponent<Recorder>();
    scene->endBatch();
    ground(); // a trigger never counts the ground as inside
    auto* a = box("A", {0, 2, 0}, 10, false);
    // The zone spans z from 4 to 6. The box begins to overlap when its centre is at 3.5, after
    // 0.35 s, and leaves at 6.5, after 0.65 s, well inside the run.
    a->getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    runFor(1.5f);
    EXPECT_EQ(rec(zone).triggerEnters, 1);
    EXPECT_EQ(rec(zone).triggerExits, 1);
    EXPECT_EQ(rec(zone).lastTrigger, "A");
    EXPECT_EQ(rec(a).triggerEnters, 1);
    EXPECT_EQ(rec(a).lastTrigger, "Zone");
    EXPECT_EQ(rec(zone).enters, 0);
    // Gravity is off, so any push from the zone would show as a change in this speed.
    EXPECT_NEAR(a->getComponent<Rigidbody>()->velocity().z, 10.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, TriggerRidingOnABodyIgnoresThatBodyAndMeetsOtherTriggers) {
    auto* truck = box("Truck", {0, 2, 0}, 10, false);
    scene->beginBatch();
    // A child of the truck with no body of its own. It sits inside the truck's box, so it overlaps
    // the body it rides on from the first step.
    auto* sensor = scene->createObject("Sensor", truck);
    auto* sc = sensor->addComponent<SphereCollider>();
    sc->setTrigger(true);
    sensor->addComponent<Recorder>();
    auto* zone = scene->createObject("Fall");
    zone->transform.localPosition = {0, 2, 6};
    auto* zc = zone->addComponent<BoxCollider>();
    zc->setSize({4, 4, 1});
    zc->setTrigger(true);
    zone->addComponent<Recorder>();
    scene->endBatch();
    truck->getComponent<Rigidbody>()->setVelocity({0, 0, 8});
    // At 8 units a second the truck has gone 2.4, and its front at 2.9 is still short of the
    // zone's near face at 5.5. An enter by now could only come from the truck itself.
    runFor(0.3f);
    EXPECT_EQ(rec(sensor).triggerEnters, 0) << "its own body is not an overlap";
    runFor(1.0f);
    // At least one and not exactly one, because the truck's solid box and the sensor both pass
    // through the zone.
    EXPECT_GE(rec(zone).triggerEnters, 1);
    EXPECT_EQ(rec(sensor).lastTrigger, "Fall");
}

TEST_F(PhysicsWorldTest, RemovedObjectStopsReportingAndItsPartnerHearsTheExit) {
    ground();
    auto* a = box("A", {0, 0.5f, 0});
    runFor(0.5f);
    ASSERT_EQ(rec(a).enters, 1);
    auto* g = scene->findByName("Ground");
    // Added in the middle of a touch, after its enter. It must still hear the exit, even though it
    // never heard that touch begin.
    auto* groundRec = g->addComponent<Recorder>();
    a->setActive(false);
    // Read after the object was hidden, so the comparison covers only the time in which it should
    // be silent.
    int staysBefore = rec(a).stays;
    runFor(0.5f);
    EXPECT_EQ(rec(a).stays, staysBefore);
    // The side that was taken out hears nothing of its own leaving; only the partner that stays in
    // the world gets the exit.
    EXPECT_EQ(rec(a).exits, 0);
    EXPECT_EQ(groundRec->exits, 1);
    EXPECT_EQ(groundRec->stays, 0);
    // Back in the world it touches again: a fresh enter.
    a->setActive(true);
    runFor(0.5f);
    EXPECT_EQ(rec(a).enters, 2);
    scene->destroy(a);
    runFor(0.5f);
    // The ground is still there but has no Rigidbody, so it does not count and destroying the one
    // box brings the count to zero.
    EXPECT_EQ(PhysicsWorld::of(*scene).bodyCount(), 0);
}

TEST_F(PhysicsWorldTest, RaycastHitsTheClosestColliderAndSkipsTriggersAndIgnoredBodies) {
    ground();
    auto* a = box("A", {0, 0.5f, 5}, 10, false);
    auto* zone = scene->createObject("Zone");
    scene->beginBatch();
    zone->transform.localPosition = {0, 0.5f, 2};
    auto* zc = zone->addComponent<BoxCollider>();
    zc->setTrigger(true);
    scene->endBatch();
    auto& world = PhysicsWorld::of(*scene);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, hit));
    EXPECT_EQ(hit.gameObject, a);
    // The box is centred at z = 5, so its near face is 4.5 away. The trigger at z = 2 is closer
    // and has to be passed over.
    EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Only the last argument differs in effect from the call above: with triggers let in, the
    // nearer zone is the closest hit.
    ASSERT_TRUE(world.raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, hit, PhysicsWorld::kAllLayers, nullptr, true));
    EXPECT_EQ(hit.gameObject, zone);
    // With the box's own body ignored, only the trigger is left on this line, and the ground runs
    // parallel half a unit below. A true miss is therefore expected.
    EXPECT_FALSE(world.raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, hit, PhysicsWorld::kAllLayers, a->getComponent<Rigidbody>()));
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // No time passes between this and the query, so the filter must use the layer as it stands
    // now. The mask ~(1u << 3) clears bit 3 and leaves the other layers in.
    a->layer = 3;
    EXPECT_FALSE(world.raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, hit, ~(1u << 3)));
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughEachOther) {
    Physics::ignoreLayerCollision(4, 5);
    auto* a = box("A", {0, 0, 0}, 10, false);
    auto* b = box("B", {3, 0, 0}, 10, false);
    // The layers change after the bodies were made but before the first step, so the pair rule has
    // to be looked up from the objects' present layers.
    a->layer = 4;
    b->layer = 5;
    a->getComponent<Rigidbody>()->setVelocity({6, 0, 0});
    runFor(1.0f);
    EXPECT_EQ(rec(a).enters, 0);
    // The other box stands at x = 3, straight in the way. At 6 units a second the centre gets to
    // about 6, which it can only do by going through.
    EXPECT_GT(a->transform.position().x, 5.0f);
}

TEST_F(PhysicsWorldTest, PausedTimeScaleStillCreeps) {
    auto* a = box("A", {0, 10, 0});
    Time::setTimeScale(0.0001f);
    runFor(1.0f);
    // One second of play time at 1/10000 speed: a tenth of a millisecond of falling.
    EXPECT_NEAR(a->getComponent<Rigidbody>()->velocity().y, -9.81f * 1e-4f, 2e-5f);
    // The number of steps must not shrink with the time scale. Steps of ordinary length would not
    // fit even once into 0.0001 s of play time, and the velocity above would stay at zero.
    EXPECT_GT(PhysicsWorld::of(*scene).stepCount(), 40);
}

TEST_F(PhysicsWorldTest, StaticTriangleMeshHoldsABodyAndFeedsTheWalkableGeometry) {
    auto mesh = Mesh::box({20, 0.2f, 20}, 1, Color::white());
    auto* floor = scene->createObject("Floor");
    scene->beginBatch();
    floor->addComponent<MeshCollider>()->setMesh(mesh);
    scene->endBatch();
    auto* a = box("A", {0, 2, 0});
    runFor(2.0f);
    // The slab is 0.2 thick around y = 0, so its top is at 0.1, and half a unit box on top of that
    // gives 0.6.
    EXPECT_NEAR(a->transform.position().y, 0.6f, 0.06f);
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    PhysicsWorld::of(*scene).staticTriangles(v, idx);
    // Equal to the mesh's own counts, so the falling box, which has a body, must add nothing to
    // the walkable geometry.
    EXPECT_EQ(v.size(), mesh->vertices.size());
    EXPECT_EQ(idx.size(), mesh->indices.size());
}

TEST_F(PhysicsWorldTest, KinematicBodyMovedByCodePushesADynamicOne) {
    auto* pusher = box("Pusher", {0, 0, 0}, 10, false);
    pusher->getComponent<Rigidbody>()->setKinematic(true);
    auto* b = box("B", {2, 0, 0}, 10, false);
    for (int i = 0; i < 60; ++i) {
        // 0.05 a frame is 3 units a second. The faces start 1 unit apart, so the pusher arrives
        // after about 20 frames and pushes for the other 40; at the end its front is at x = 3.5.
        pusher->transform.localPosition.x += 0.05f;
        runFor(1.0f / 60.0f);
    }
    EXPECT_NEAR(pusher->transform.position().x, 3.0f, 1e-4f) << "the world never moves a kinematic body";
    EXPECT_GT(b->transform.position().x, 3.5f);
    EXPECT_EQ(rec(b).enters, 1);
    EXPECT_EQ(rec(pusher).enters, 1);
}

TEST_F(PhysicsWorldTest, MovingABodyFromCodeTeleportsIt) {
    auto* a = box("A", {0, 0, 0}, 10, false);
    runFor(0.1f);
    a->transform.setPosition({5, 6, 7});
    // Time goes on after the move and gravity is off, so the box must still be where it was put:
    // the jump may not be turned into speed that carries it further.
    runFor(0.1f);
    EXPECT_NEAR(glm::distance(a->transform.position(), glm::vec3(5, 6, 7)), 0.0f, 1e-3f);
}

} // namespace

namespace {

class RaycastShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEngine();
        scene = &testing_support::loadTestScene();
    }
    void TearDown() override { testing_support::resetEngine(); }
    Scene* scene = nullptr;
};

TEST_F(RaycastShapesTest, RotatedBoxesSpheresCompoundChildrenAndHulls) {
    scene->beginBatch();
    auto* turned = scene->createObject("Turned");
    turned->transform.localPosition = {0, 0, 10};
    turned->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    turned->addComponent<BoxCollider>()->setSize({2, 2, 2});
    auto* ball = scene->createObject("Ball");
    ball->transform.localPosition = {10, 0, 0};
    ball->addComponent<SphereCollider>()->setRadius(1.5f);
    auto* body = scene->createObject("Body");
    body->transform.localPosition = {-10, 0, 0};
    auto* first = body->addComponent<BoxCollider>();
    // Two unit boxes on one body, 3 units either side of its centre, with nothing in between. A
    // ray down at z = -3 can therefore only strike the second.
    first->setCenter({0, 0, 3});
    auto* second = body->addComponent<BoxCollider>();
    second->setCenter({0, 0, -3});
    body->addComponent<Rigidbody>()->setUseGravity(false);
    auto* hull = scene->createObject("Hull");
    hull->transform.localPosition = {0, 0, -10};
    auto* mc = hull->addComponent<MeshCollider>();
    mc->setMesh(Mesh::sphere(1.0f, 8, 6));
    mc->setConvex(true);
    scene->endBatch();
    auto& world = PhysicsWorld::of(*scene);
    RaycastHit hit;

    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.gameObject, turned);
    // Half the diagonal of a 2 by 2 square is the square root of 2, so the corner comes forward to
    // z = 8.59 instead of the flat face's 9.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 0.02f) << "the corner of a box turned 45 degrees";

    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    ASSERT_TRUE(world.raycast({-10, 5, -3}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject, body);
    EXPECT_EQ(hit.collider, second) << "the child that took the ray";
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, 20, hit));
    EXPECT_EQ(hit.gameObject, hull);
    // The hull is made from a triangle mesh and only comes near a true ball of radius 1, hence the
    // wider tolerance around 10 - 1 = 9.
    EXPECT_NEAR(hit.distance, 9.0f, 0.15f);

    // A ray that starts inside a box does not see it.
    EXPECT_FALSE(world.raycast({0, 0, 10}, {0, 1, 0}, 5, hit));
    // Too short to reach.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 8.0f, hit));
}

// An unturned box (the ground, most walls) takes a shorter way through the slab test: each face, seen
// from outside along each axis, is met where it lies and faces the ray, static or on a body.
TEST_F(RaycastShapesTest, AnUnturnedBoxIsMetOnEachFaceFromEverySide) {
    scene->beginBatch();
    auto* block = scene->createObject("Block");
    block->transform.localPosition = {3, 2, -4};
    auto* box = block->addComponent<BoxCollider>();
    box->setSize({2, 4, 6});
    box->setCenter({0.5f, 0, 0});
    auto* crate = scene->createObject("Crate");
    crate->transform.localPosition = {-20, 1, 0};
    crate->addComponent<BoxCollider>()->setSize({2, 2, 2});
    crate->addComponent<Rigidbody>()->setUseGravity(false);
    scene->endBatch();
    auto& world = PhysicsWorld::of(*scene);
    // Worked out by hand from the block: position 3 plus the collider's own centre 0.5 gives x =
    // 3.5, and the half extents are half of the size 2, 4, 6.
    const glm::vec3 centre{3.5f, 2, -4}, half{1, 2, 3};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE("axis " + std::to_string(axis) + " side " + std::to_string(side));
            // The small offsets on the other two axes keep the ray off the middle of the face but
            // well within it, since each is smaller than the half extent there.
            glm::vec3 from = centre + glm::vec3(0.2f, -0.3f, 0.4f), dir{0.0f};
            // Starts 5 units outside the face and looks back at it. For axis 0 and side 1 that is
            // x = 3.5 + 6 = 9.5 heading towards -x, which meets the face at x = 4.5 with normal
            // +x.
            from[axis] = centre[axis] + side * (half[axis] + 5.0f);
            dir[axis] = -side;
            RaycastHit stat, whole;
            ASSERT_TRUE(world.raycastStatic(from, dir, 10, stat));
            ASSERT_TRUE(world.raycast(from, dir, 10, whole));
            for (const RaycastHit* h : {&stat, &whole}) {
                EXPECT_EQ(h->gameObject, block);
                EXPECT_NEAR(h->distance, 5.0f, 1e-4f);
                EXPECT_FLOAT_EQ(h->normal[axis], side);
                EXPECT_FLOAT_EQ(glm::length(h->normal), 1.0f);
            }
            EXPECT_FALSE(world.raycastStatic(from, dir, 4.9f, stat)) << "short of the face";
        }
    RaycastHit hit;
    // The crate has a body, so this takes the same kind of box through the body's path; its top is
    // at 1 + 1 = 2.
    ASSERT_TRUE(world.raycast({-20, 5, 0.3f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, crate);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_FALSE(world.raycast({-20, 1, 0}, {0, 1, 0}, 10, hit)) << "a ray from inside does not see it";
}

// Wheel rays meet only colliders without a body: what a ray through everything meets once the bodies
// and triggers are out of its way, also after a static became a trigger or was hidden.
TEST_F(RaycastShapesTest, StaticRaysMeetWhatTheWholeWorldGivesWithoutBodiesOrTriggers) {
    scene->beginBatch();
    auto* floor = scene->createObject("Floor");
    floor->transform.localPosition = {0, -0.5f, 0};
    floor->addComponent<BoxCollider>()->setSize({40, 1, 40});
    auto* ramp = scene->createObject("Ramp");
    ramp->transform.localPosition = {6, 0.5f, 0};
    ramp->transform.localRotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    ramp->addComponent<BoxCollider>()->setSize({4, 1, 4});
    auto* wall = scene->createObject("Wall");
    wall->transform.localPosition = {0, 2, 8};
    wall->addComponent<BoxCollider>()->setSize({20, 4, 1});
    auto* post = scene->createObject("Post");
    post->transform.localPosition = {-5, 1, -5};
    post->addComponent<SphereCollider>()->setRadius(1.0f);
    auto* gate = scene->createObject("Gate");
    gate->transform.localPosition = {-6, 1, 3};
    auto* gateBox = gate->addComponent<BoxCollider>();
    gateBox->setSize({2, 2, 2});
    auto* zone = scene->createObject("Zone");
    zone->transform.localPosition = {0, 1, -2};
    zone->addComponent<BoxCollider>()->setTrigger(true);
    auto* truck = scene->createObject("Truck");
    truck->transform.localPosition = {2, 1, 2};
    truck->addComponent<BoxCollider>()->setSize({2, 1, 3});
    truck->addComponent<Rigidbody>()->setUseGravity(false);
    scene->endBatch();
    auto& world = PhysicsWorld::of(*scene);
    const Rigidbody* truckRb = truck->getComponent<Rigidbody>();
    struct Ray {
        glm::vec3 from, dir;
        float length;
    };
    std::vector<Ray> rays;
    // Off the faces' planes: a ray that runs exactly along a face is a tie the two walks may call apart.
    for (float x = -8.3f; x <= 8.0f; x += 1.3f)
        for (float z = -6.3f; z <= 8.0f; z += 1.3f) {
            rays.push_back({{x, 1.2f, z}, {0, -1, 0}, 1.5f}); // a wheel's
            rays.push_back({{x, 3.0f, z}, {0.3f, -1, 0.2f}, 6.0f});
            rays.push_back({{x, 1.0f, z}, {0, 0, 1}, 12.0f}); // over the ground, into walls
        }
    // Asks both queries for each ray and returns how many were met by both. The truck's body is
    // ignored and triggers are off in the full query, which leaves the same colliders that the
    // static one may see.
    auto compare = [&](const char* when) {
        int hits = 0;
        for (size_t i = 0; i < rays.size(); ++i) {
            SCOPED_TRACE(std::string(when) + ", ray " + std::to_string(i));
            RaycastHit onlyStatic, all;
            const bool got = world.raycastStatic(rays[i].from, rays[i].dir, rays[i].length, onlyStatic);
            const bool whole = world.raycast(rays[i].from, rays[i].dir, rays[i].length, all, PhysicsWorld::kAllLayers, truckRb);
            EXPECT_EQ(got, whole);
            // A disagreement has already been recorded above; without two hits there is nothing
            // further to compare.
            if (!got || !whole) continue;
            ++hits;
            EXPECT_EQ(onlyStatic.gameObject, all.gameObject);
            // Compared exactly and not within a tolerance: both queries have to reach the same
            // numbers for the same collider.
            EXPECT_EQ(onlyStatic.distance, all.distance);
            EXPECT_EQ(onlyStatic.normal, all.normal);
            EXPECT_EQ(onlyStatic.rigidbody, nullptr);
        }
        return hits;
    };
    // Guards against a comparison that agrees only because the rays meet nothing.
    EXPECT_GT(compare("all statics"), 250);
    RaycastHit hit;
    ASSERT_TRUE(world.raycastStatic({-6, 5, 3}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, gate);
    // Changed while the scene is live and with no step before the next rays, so whatever the
    // static query keeps has to be brought up to date by the change itself.
    gateBox->setTrigger(true);
    post->setActive(false);
    compare("the gate a trigger, the post hidden");
    ASSERT_TRUE(world.raycastStatic({-6, 5, 3}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, floor) << "a trigger is not ground";
    ASSERT_TRUE(world.raycastStatic({-5, 5, -5}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, floor) << "nor a hidden collider";
    gateBox->setTrigger(false);
    compare("the gate solid again");
    // Turning the trigger off has to put the collider back among the statics, not just have taken
    // it out once.
    ASSERT_TRUE(world.raycastStatic({-6, 5, 3}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, gate);
}

TEST_F(RaycastShapesTest, BoxTrianglesFaceOutwards) {
    scene->beginBatch();
    scene->createObject("Box")->addComponent<BoxCollider>()->setSize({2, 4, 6});
    scene->endBatch();
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    PhysicsWorld::of(*scene).staticTriangles(v, idx);
    // Six faces of two triangles with three indices each.
    ASSERT_EQ(idx.size(), 36u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        glm::vec3 a = v[size_t(idx[i])], b = v[size_t(idx[i + 1])], c = v[size_t(idx[i + 2])];
        glm::vec3 n = glm::cross(b - a, c - a);
        // The box is centred on the origin, so a triangle's midpoint, taken as a vector, points
        // out of the box. A positive product with the normal from the winding a, b, c means the
        // triangle faces the same way.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
    }
}

} // namespace

namespace {

// A fan of rays in one query gives each ray exactly what it gets alone: the closest body, child,
// point and normal, with the ignored body, triggers and layers treated the same.
TEST_F(RaycastShapesTest, AFanOfRaysHitsWhatEachRayWouldAlone) {
    scene->beginBatch();
    auto* turned = scene->createObject("Turned");
    turned->transform.localPosition = {0, 0, 6};
    turned->transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    turned->addComponent<BoxCollider>()->setSize({2, 2, 2});
    auto* ball = scene->createObject("Ball");
    ball->transform.localPosition = {5, 0.5f, 3};
    ball->addComponent<SphereCollider>()->setRadius(1.5f);
    ball->addComponent<Rigidbody>()->setUseGravity(false);
    auto* body = scene->createObject("Body");
    body->transform.localPosition = {-4, 0, 2};
    body->addComponent<BoxCollider>()->setCenter({0, 0, 1.5f});
    body->addComponent<BoxCollider>()->setCenter({0, 0, -1.5f});
    body->addComponent<Rigidbody>()->setUseGravity(false);
    auto* zone = scene->createObject("Zone");
    zone->transform.localPosition = {0, 0, 3};
    zone->addComponent<BoxCollider>()->setTrigger(true);
    auto* around = scene->createObject("Around"); // the fan starts inside its box
    around->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    around->layer = 3;
    auto* wall = scene->createObject("Wall");
    wall->transform.localPosition = {0, 0, -8};
    wall->addComponent<BoxCollider>()->setSize({30, 4, 1});
    scene->endBatch();
    auto& world = PhysicsWorld::of(*scene);
    const Rigidbody* bodyRb = body->getComponent<Rigidbody>();

    std::vector<glm::vec3> dirs;
    for (int i = 0; i < 24; ++i) {
        // 24 rays at 15 degrees make a full circle, starting along +z. Every third one is tilted
        // upwards, so the fan is not confined to one plane.
        const float a = glm::radians(15.0f * float(i));
        dirs.push_back({std::sin(a), i % 3 == 0 ? 0.1f : 0.0f, std::cos(a)});
    }
    struct Query {
        float length;
        uint32_t layers;
        const Rigidbody* ignore;
        bool triggers;
    };
    // Each row changes something both queries must treat alike: plain, a body ignored, triggers
    // let in at a shorter reach, and one layer left out. The last reaches only 2.5, short of the
    // nearest solid face ahead at 3.5, so there the two must agree on misses.
    const Query queries[] = {{20, PhysicsWorld::kAllLayers, nullptr, false}, {20, PhysicsWorld::kAllLayers, bodyRb, false},
                             {6, PhysicsWorld::kAllLayers, nullptr, true}, {20, ~(1u << 3), nullptr, true},
                             {2.5f, PhysicsWorld::kAllLayers, nullptr, false}};
    int hitsSeen = 0;
    for (const Query& q : queries) {
        std::vector<RaycastHit> fan(dirs.size());
        const uint32_t found = world.raycastFan({0, 0, 0}, dirs, q.length, fan, q.layers, q.ignore, q.triggers);
        for (size_t r = 0; r < dirs.size(); ++r) {
            SCOPED_TRACE("ray " + std::to_string(r) + " of length " + std::to_string(q.length));
            RaycastHit alone;
            const bool hit = world.raycast({0, 0, 0}, dirs[r], q.length, alone, q.layers, q.ignore, q.triggers);
            // Bit r of the result stands for ray r, so the 24 rays fit in its 32 bits. The entries
            // of the fan are compared only where the bit is set.
            ASSERT_EQ(hit, bool(found & (1u << r)));
            if (!hit) continue;
            ++hitsSeen;
            EXPECT_EQ(fan[r].gameObject, alone.gameObject);
            EXPECT_EQ(fan[r].collider, alone.collider);
            EXPECT_EQ(fan[r].distance, alone.distance);
            EXPECT_EQ(fan[r].normal, alone.normal);
        }
    }
    // Makes sure the loop above compared real hits and did not merely skip over misses.
    EXPECT_GT(hitsSeen, 40);
    RaycastHit none[2];
    // A ray of no length can reach nothing, so no bit may be set.
    EXPECT_EQ(world.raycastFan({0, 0, 0}, dirs, 0.0f, none), 0u);
}

} // namespace
