/*
 * Checks the rule that makes an opponent chase the player when near, back off after touching a
 * truck and drive forward again later. The rule feeds the driving AI a destination and sets the
 * truck's drive direction. Contacts are passed to it by hand, so the trucks never need to meet.
 */
#include "TruckFixture.hpp"

#include "game/vehicles/RammingBehaviour.hpp"
#include "vehicle/DrivingAI.hpp"

namespace game::testing {
namespace {

using vehicle::DriveDirection;

class RammingBehaviourTest : public TruckFixture {
protected:
    // Places the trucks `distance` apart along x and hands over control only after the first
    // frame.
    void openAt(float distance) {
        openArena({}, false);
        player = spawnPlayer({0, 0.3f, 0});
        opponent = spawnOpponent({distance, 0.3f, 0});
        step(1);
        truck(opponent).canControl = true;
    }
    vehicle::DrivingAI& ai() { return *opponent->getComponent<vehicle::DrivingAI>(); }
    engine::GameObject *player = nullptr, *opponent = nullptr;
};

TEST_F(RammingBehaviourTest, ChasesBelowFifteenUnitsAndNavigatesAtFifteen) {
    for (float d : {14.9f, 15.0f}) {
        SCOPED_TRACE(d);
        openAt(d);
        // Measured between the two trucks as they stand now.
        float actual = glm::distance(player->transform.position(), opponent->transform.position());
        ASSERT_NEAR(actual, d, 0.01f);
        // The first frame may have moved the trucks slightly, too much for a strict limit at 15.
        // Placing the player again from the opponent's present position sets the gap to d.
        player->transform.setPosition(opponent->transform.position() - glm::vec3(d, 0, 0));
        auto* rule = opponent->getComponent<RammingBehaviour>();
        EXPECT_EQ(rule->Player, player);
        auto dest = rule->destinationOverride(ai());
        EXPECT_EQ(dest.has_value(), d < 15.0f);
        // The rule was asked directly above; these frames let the AI ask it too.
        step(2);
        EXPECT_EQ(ai().chasing(), d < 15.0f);
    }
}

TEST_F(RammingBehaviourTest, WithoutControlItNeitherChasesNorNavigates) {
    // Ten units is inside the chase range, so only the missing control can keep it still.
    openAt(10.0f);
    truck(opponent).canControl = false;
    truck(opponent).gasInput = 0.0f;
    run(1.0);
    EXPECT_FALSE(ai().chasing());
    EXPECT_EQ(truck(opponent).gasInput, 0.0f);
    EXPECT_LT(truck(opponent).speed(), 1.0f);
}

TEST_F(RammingBehaviourTest, BacksOffOnContactAndDrivesForwardOneAndAHalfSecondsAfterEachContactEnds) {
    // Out of chase range and far from real contact.
    openAt(40.0f);
    auto* rule = opponent->getComponent<RammingBehaviour>();
    auto& t = truck(opponent);
    auto touch = collisionWith(player, {0, 0, -10});
    rule->onCollisionEnter(touch);
    EXPECT_EQ(t.direction, DriveDirection::Reverse);
    rule->onCollisionExit(touch); // contact ends at 0 s
    run(1.0);
    rule->onCollisionEnter(touch); // new contact at 1 s
    EXPECT_EQ(t.direction, DriveDirection::Reverse);
    run(0.55);
    EXPECT_EQ(t.direction, DriveDirection::Forward) << "the first wait ends at 1.5 s, while still touching";
    rule->onCollisionExit(touch);
    run(1.0);
    // The direction is already forward, so it is turned back by hand to make the second wait
    // visible. That contact ended at 1.55 s, so its wait runs out at 3.05 s, and the check comes
    // at 3.1 s.
    t.direction = DriveDirection::Reverse;
    run(0.55);
    EXPECT_EQ(t.direction, DriveDirection::Forward) << "the second contact's end started its own wait";
}

// A wall leaves the direction alone, but another opponent counts as much as the player does.
TEST_F(RammingBehaviourTest, OnlyTrucksMakeItBackOff) {
    openAt(40.0f);
    auto* rule = opponent->getComponent<RammingBehaviour>();
    rule->onCollisionEnter(collisionWith(scene().findByName("WallN"), {0, 0, -10}));
    EXPECT_EQ(truck(opponent).direction, DriveDirection::Forward);
    auto* other = spawnOpponent({-30, 0.3f, 0});
    step(1);
    rule->onCollisionEnter(collisionWith(other, {0, 0, -10}));
    EXPECT_EQ(truck(opponent).direction, DriveDirection::Reverse);
}

} // namespace
} // namespace game::testing
