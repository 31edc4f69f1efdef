#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "VehicleFixture.hpp"
#include "support/TestScene.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/DrivingAIRule.hpp"
#include "vehicle/NavigationMesh.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"
#include "vehicle/WaypointRoute.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

using namespace vehicle;
using testing_support::runFor;
using testing_support::staticBox;

namespace {

class NavigationAndAITest : public vehicle::testing::VehicleFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the value is in place for anything built there; the random
        // point check relies on the same 50.
        arenaHalf = 50.0f;
        VehicleFixture::SetUp();
    }
    // glm takes w first, so the default rotation (1, 0, 0, 0) is the identity.
    TruckParts opponent(glm::vec3 pos, glm::quat rot = glm::quat(1, 0, 0, 0)) {
        return spawn(TruckRole::Opponent, TruckModels::opponentLook(0), pos, rot);
    }
};

TEST_F(NavigationAndAITest, PathGoesAroundAWallBetweenTheEnds) {
    staticBox(*scene, "Barrier", {0, 2, 0}, {60, 4, 2}); // from x = -30 to 30 across the middle
    auto& nav = NavigationMesh::of(*scene);
    ASSERT_TRUE(nav.ready());
    EXPECT_GT(nav.polygonCount(), 0);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.findPath({0, 0, -20}, {0, 0, 20}, corners));
    // The corners end with the target, so a single corner would mean driving straight at it, as in
    // the test without a mesh.
    ASSERT_GE(corners.size(), 2u) << "a straight line would go through the barrier";
    float widest = 0.0f;
    for (auto& c : corners) widest = std::max(widest, std::abs(c.x));
    EXPECT_GT(widest, 30.0f) << "the route rounds an end of the barrier";
    EXPECT_NEAR(corners.back().z, 20.0f, 1.0f);
    // The barrier's top is at y = 4, so a path climbing over it would miss this tolerance by far.
    for (auto& c : corners) EXPECT_NEAR(c.y, 0.0f, 0.6f) << "on the floor, not on a wall top";
    glm::vec3 p;
    ASSERT_TRUE(nav.randomPoint(p));
    EXPECT_LT(std::abs(p.x), 50.0f);
}

TEST_F(NavigationAndAITest, WithoutStaticGroundThereIsNoMeshAndAStraightLine) {
    testing_support::resetEngine();
    // The inherited pointer belongs to the scene from before the reset, so it is redirected before
    // use.
    scene = &testing_support::loadTestScene("Empty");
    auto& nav = NavigationMesh::of(*scene);
    EXPECT_FALSE(nav.ready());
    std::vector<glm::vec3> corners;
    // Failure still fills the corners with the bare target, so a caller can head straight for it.
    EXPECT_FALSE(nav.findPath({0, 0, 0}, {5, 0, 5}, corners));
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_EQ(corners[0], glm::vec3(5, 0, 5));
}

TEST_F(NavigationAndAITest, DrivesTheWaypointRouteInOrder) {
    scene->beginBatch();
    auto* routeObject = scene->createObject("Route");
    auto* route = routeObject->addComponent<WaypointRoute>();
    route->points = {{25, 0, -25}, {25, 0, 25}, {-25, 0, 25}, {-25, 0, -25}};
    scene->endBatch();
    // A quarter turn about y swings the nose from +z to +x, straight at the first waypoint 25
    // units away.
    auto t = opponent({0, 0.3f, -25}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    runFor(0.5f);
    t.controller->canControl = true;
    bool reachedFirst = false, reachedSecond = false;
    for (int i = 0; i < 60 * 25 && !reachedSecond; ++i) {
        testing_support::runFor(1.0f / 60.0f);
        glm::vec3 p = t.root->transform.position();
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(25, -25)) < 9.0f) reachedFirst = true;
        // Counts only once the first waypoint was reached, so taking the corners out of order
        // fails. Distances ignore height.
        if (reachedFirst && glm::distance(glm::vec2(p.x, p.z), glm::vec2(25, 25)) < 9.0f) reachedSecond = true;
    }
    EXPECT_TRUE(reachedFirst);
    EXPECT_TRUE(reachedSecond);
    EXPECT_GT(t.root->transform.up().y, 0.8f);
}

// A heavy loose object (a parked wreck, a container): not part of the walkable ground, so only the probes
// can see it.
engine::GameObject* heavyBlock(engine::Scene& s, glm::vec3 pos, glm::vec3 size) {
    // Size and mass are set before the batch closes. The position is the box's centre, so y = 1.5
    // stands a block 3 high on the floor.
    s.beginBatch();
    auto* o = s.createObject("Block");
    o->transform.localPosition = pos;
    o->addComponent<engine::BoxCollider>()->setSize(size);
    o->addComponent<engine::Rigidbody>()->setMass(1e6f);
    s.endBatch();
    return o;
}

TEST_F(NavigationAndAITest, ProbesSteerAroundALooseObstacleAhead) {
    auto t = opponent({0, 0.3f, -30});
    // The block covers x from -1 to 4, so it blocks the straight line at x = 0 but leaves the
    // shorter way round on the left, which is negative steering.
    heavyBlock(*scene, {1.5f, 1.5f, -18}, {5, 3, 2}); // ahead and a little to the right
    runFor(0.5f);
    t.ai->setDestination({0, 0, 30});
    t.controller->canControl = true;
    bool dodged = false;
    for (int i = 0; i < 60 * 3; ++i) {
        runFor(1.0f / 60.0f);
        // Latched over three seconds, because a dodge may begin and end between any two later
        // checks.
        dodged |= t.ai->dodging() || t.ai->avoidanceSteer() < 0.0f;
    }
    EXPECT_TRUE(dodged);
    runFor(5.0f);
    EXPECT_GT(t.root->transform.position().z, -12.0f) << "it got past the block";
}

TEST_F(NavigationAndAITest, BacksOutWhenStuckAgainstSomethingItCannotPush) {
    auto t = opponent({0, 0.3f, 0});
    // The block's near face is at z = 2.7, and at a million mass units the truck cannot shove it
    // aside.
    heavyBlock(*scene, {0, 1.5f, 3.7f}, {8, 3, 2}); // touching the front bumper
    runFor(0.5f);
    t.ai->setDestination({0, 0, 40});
    t.ai->stuckSeconds = 1.0f;
    t.controller->canControl = true;
    bool reversed = false;
    for (int i = 0; i < 60 * 4 && !reversed; ++i) {
        runFor(1.0f / 60.0f);
        // Stops at the first reversing frame, so the waits below are timed from the start of the
        // manoeuvre: moved back after 0.5 s, forward again after 2 s.
        reversed = t.controller->direction == DriveDirection::Reverse;
    }
    EXPECT_TRUE(reversed);
    runFor(0.5f);
    EXPECT_LT(t.root->transform.position().z, -0.5f) << "backing away";
    runFor(1.5f);
    EXPECT_EQ(t.controller->direction, DriveDirection::Forward);
}

TEST_F(NavigationAndAITest, AStuckTruckRecoversAsAPlayerWouldExpect) {
    // On its roof: back on its wheels where it lies after two seconds. Wedged: back at the freest spot
    // after ten seconds without progress. Fallen out of the level: back at once. Neither sooner (a
    // truck righted at once would never be seen tipped) nor later.
    enum class Trouble { Roof, Wedged, Fallen };
    struct Case {
        const char* name;
        Trouble trouble;
        float notBefore, within; // seconds
    } cases[] = {{"on its roof", Trouble::Roof, 1.9f, 2.2f}, {"wedged", Trouble::Wedged, 9.9f, 10.2f}, {"fallen", Trouble::Fallen, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        glm::quat roof = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1));
        auto t = opponent(c.trouble == Trouble::Roof ? glm::vec3(10, 2.0f, 0) : glm::vec3(0, 0.3f, 0),
                          c.trouble == Trouble::Roof ? roof : glm::quat(1, 0, 0, 0));
        // Two starting spots: one taken by a parked truck, one free.
        spawn(TruckRole::Opponent, TruckModels::opponentLook(1), {-30, 0.3f, 30});
        t.ai->spawnPoints = {{-30, 0, 30}, {30, 0, 30}};
        if (c.trouble == Trouble::Wedged) heavyBlock(*scene, {0, 1.5f, 3.7f}, {8, 3, 2});
        if (c.trouble == Trouble::Wedged) heavyBlock(*scene, {0, 1.5f, -3.7f}, {8, 3, 2});
        runFor(0.5f);
        if (c.trouble == Trouble::Fallen) t.root->transform.setPosition({0, -40.0f, 0});
        t.ai->setDestination({0, 0, 40});
        t.controller->canControl = true;
        bool recovered = false;
        int frame = 0;
        for (; frame < int(c.within * 60) && !recovered; ++frame) {
            runFor(1.0f / 60.0f);
            recovered = t.ai->recoveries() > 0;
        }
        ASSERT_TRUE(recovered);
        EXPECT_GE(frame / 60.0f, c.notBefore);
        runFor(1.0f);
        EXPECT_GT(t.root->transform.up().y, 0.9f) << "on its wheels";
        glm::vec3 at = t.root->transform.position();
        if (c.trouble == Trouble::Roof) {
            EXPECT_NEAR(at.x, 10.0f, 3.0f) << "where it lay";
        } else {
            EXPECT_NEAR(at.x, 30.0f, 3.0f) << "at the free spot, not the taken one";
            EXPECT_NEAR(at.z, 30.0f, 3.0f);
            EXPECT_GT(at.y, -1.0f);
        }
    }
}

TEST_F(NavigationAndAITest, TheFlipKeySetsThePlayersTruckBackOnItsWheelsOnlyWhenItNeedsIt) {
    glm::quat side = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    auto t = spawn(TruckRole::Player, TruckModels::playerLook(0), {0, 1.5f, 0}, side);
    t.controller->canControl = true;
    runFor(1.5f);
    ASSERT_TRUE(t.controller->needsRighting()) << "lying on its side";
    // Press and release each get a frame of their own, so the second tap arrives as a new press
    // and not as a key still held.
    auto tapFlip = [] {
        engine::Input::setKey(engine::Key::F, true);
        runFor(1.0f / 60.0f);
        engine::Input::setKey(engine::Key::F, false);
        runFor(1.0f / 60.0f);
    };
    tapFlip();
    EXPECT_EQ(t.controller->flips(), 1);
    runFor(2.0f);
    EXPECT_GT(t.root->transform.up().y, 0.95f);
    EXPECT_FALSE(t.controller->needsRighting());
    tapFlip();
    EXPECT_EQ(t.controller->flips(), 1) << "a truck on its wheels is left alone";
}

// A rule that sends the truck to a fixed point.
struct GoThere : DrivingAIRule {
    // Has no initial value, so it must be set before the rule is added.
    glm::vec3 where;
    std::optional<glm::vec3> destinationOverride(DrivingAI&) override { return where; }
};

TEST_F(NavigationAndAITest, ARuleTakesOverTheDestinationAndDisablingStopsTheInputs) {
    auto t = opponent({0, 0.3f, 0});
    runFor(0.5f);
    GoThere rule;
    rule.where = {30, 0, 0};
    // The AI is given a pointer to a local, so the rule is removed again before it goes out of
    // scope.
    t.ai->addRule(&rule);
    t.controller->canControl = true;
    runFor(3.0f);
    EXPECT_TRUE(t.ai->chasing());
    // The truck starts at the origin facing +z with no other destination set, so gaining x shows
    // it turned towards the rule's point.
    EXPECT_GT(t.root->transform.position().x, 5.0f);
    t.ai->removeRule(&rule);
    t.ai->setEnabled(false);
    // No frame runs after disabling, so setEnabled itself has to clear the inputs; otherwise the
    // truck would keep its last gas and steering.
    EXPECT_EQ(t.controller->gasInput, 0.0f);
    EXPECT_EQ(t.controller->steerInput, 0.0f);
}

} // namespace
