/*
 * Presses keys, steps the simulation and checks how the truck and its wheel models respond:
 * standing, driving, steering, reversing and being switched off. Keys go through the global Input
 * state and stay down until released, so later steps of a test build on keys pressed earlier. They
 * have no effect on the truck until canControl is set. Most tests first let the truck settle on
 * its wheels, so that the drop from its spawn height does not disturb the measurements.
 */
#include "engine/Runtime.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "VehicleFixture.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vehicle;
using engine::Input;
using engine::Key;
using testing_support::runFor;

namespace {

class TruckControllerTest : public vehicle::testing::VehicleFixture {
protected:
    // Hides the base version, so the call must be qualified: an unqualified spawn would find only
    // this one-argument form.
    TruckParts spawn(TruckRole role) { return VehicleFixture::spawn(role, TruckModels::playerLook(0)); }
};

TEST_F(TruckControllerTest, SettlesOnItsFourWheelsAndHoldsStillWithoutControl) {
    auto t = spawn(TruckRole::Player);
    // Gas is held throughout while canControl is left alone, so standing still shows the key is
    // ignored.
    Input::setKey(Key::Up, true);
    runFor(2.0f);
    EXPECT_EQ(t.controller->groundedWheels(), 4);
    EXPECT_TRUE(t.controller->frontLeftWheelGrounded());
    EXPECT_LT(t.controller->speed(), 0.1f) << "no control before the start, and a standing truck reads 0";
    EXPECT_GT(t.root->transform.up().y, 0.99f);
    EXPECT_NEAR(t.root->transform.position().y, 0.0f, 0.35f);
}

// The wheel models stand where the vehicle's wheels are: under their corners, on the ground, standing
// and driving, whatever frames fall between the physics steps.
TEST_F(TruckControllerTest, WheelModelsStayUnderTheirCornersOnTheGroundStandingAndDriving) {
    auto t = spawn(TruckRole::Player);
    const TruckTuning& tuning = t.controller->tuning;
    // Wheels 0 and 1 are the front pair, and even numbers are on the left (negative x). A failed
    // ASSERT in here leaves only the lambda, not the test.
    auto check = [&](const char* when) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(when) + ", wheel " + std::to_string(i));
            engine::GameObject* w = t.controller->wheelModels[size_t(i)];
            ASSERT_NE(w, nullptr);
            // Compared in the truck's own space, so the same check holds while it moves and turns;
            // only the height below is a world value.
            const glm::vec3 local = t.root->transform.inverseTransformPoint(w->transform.position());
            EXPECT_NEAR(local.x, i % 2 == 0 ? -tuning.halfTrack : tuning.halfTrack, 0.05f);
            EXPECT_NEAR(local.z, i < 2 ? tuning.halfWheelbase : -tuning.halfWheelbase, 0.05f);
            EXPECT_NEAR(w->transform.position().y, tuning.wheelRadius, 0.1f) << "on the ground";
        }
    };
    runFor(2.0f);
    check("standing");
    t.controller->canControl = true;
    Input::setKey(Key::Up, true);
    // A rear wheel is used because it does not steer, so its turning comes from rolling.
    const glm::quat rearBefore = t.controller->wheelModels[2]->transform.rotation();
    for (int frame = 0; frame < 90; ++frame) {
        runFor(1.0f / 60.0f);
        if (frame % 7 == 0) check("driving");
    }
    EXPECT_GT(t.controller->forwardSpeed(), 20.0f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.999 means about 5 degrees. The absolute value is needed because q and -q are the same
    // rotation.
    EXPECT_LT(std::abs(glm::dot(rearBefore, t.controller->wheelModels[2]->transform.rotation())), 0.999f) << "the wheels roll";
    // Steering turns the front wheels' axles off the truck's, not the rear ones'.
    Input::setKey(Key::Right, true);
    runFor(0.5f);
    auto axleAlongNose = [&](int i) {
        // Zero when the axle is square to the nose. A value of 0.05 is about 3 degrees of
        // steering, while 0.02 allows a rear wheel about 1 degree.
        return glm::dot(t.controller->wheelModels[size_t(i)]->transform.rotation() * glm::vec3(1, 0, 0), t.root->transform.forward());
    };
    EXPECT_GT(std::abs(axleAlongNose(0)), 0.05f);
    EXPECT_LT(std::abs(axleAlongNose(2)), 0.02f);
    check("steering");
}

// Where no frame is drawn (the headless backend) nobody sees the wheel models, so they are left where
// they are while the truck drives; the first drawn frame puts them under their corners again.
TEST_F(TruckControllerTest, WheelModelsWaitWhileNoFrameIsDrawnAndComeBackOnTheFirstThatIs) {
    auto t = spawn(TruckRole::Player);
    runFor(1.0f);
    engine::GameObject* wheel = t.controller->wheelModels[0];
    const glm::quat placed = wheel->transform.localRotation;
    {
        engine::HeadlessBackend headless;
        struct Restore {
            ~Restore() { engine::Runtime::setBackend(nullptr); }
        } restore;
        // Restore is declared after the backend and so is destroyed before it: the runtime never
        // keeps a pointer to a dead backend, even when the ASSERT below returns early.
        engine::Runtime::setBackend(&headless);
        ASSERT_FALSE(engine::Runtime::drawsFrames());
        t.controller->canControl = true;
        Input::setKey(Key::Up, true);
        runFor(1.5f);
        EXPECT_GT(t.controller->forwardSpeed(), 10.0f);
        EXPECT_EQ(wheel->transform.localRotation, placed) << "not turned while nothing is drawn";
    }
    ASSERT_TRUE(engine::Runtime::drawsFrames());
    // A single frame is enough: the models must jump to the current pose, not catch up gradually.
    runFor(1.0f / 60.0f);
    const glm::vec3 local = t.root->transform.inverseTransformPoint(wheel->transform.position());
    EXPECT_NEAR(local.x, -t.controller->tuning.halfTrack, 0.05f);
    EXPECT_NEAR(local.z, t.controller->tuning.halfWheelbase, 0.05f);
    EXPECT_LT(std::abs(glm::dot(wheel->transform.localRotation, placed)), 0.999f) << "the first drawn frame shows it rolled";
}

TEST_F(TruckControllerTest, GasDrivesForwardUpToTopSpeedAndSteeringTurnsRight) {
    auto t = spawn(TruckRole::Player);
    runFor(1.0f);
    t.controller->canControl = true;
    Input::setKey(Key::Up, true);
    runFor(2.0f);
    float kmh = t.controller->forwardSpeed();
    EXPECT_GT(kmh, 25.0f);
    EXPECT_LT(std::abs(t.root->transform.position().x), 0.5f) << "straight ahead";
    // Gas is still held, so the truck turns under power.
    Input::setKey(Key::Right, true);
    runFor(1.0f);
    EXPECT_GT(t.root->transform.position().x, 1.0f) << "positive steering turns right";
    EXPECT_GT(t.root->transform.up().y, 0.9f) << "stays on its wheels";
}

TEST_F(TruckControllerTest, BrakingAtAStandstillReversesAndTheDashboardSaysSo) {
    auto t = spawn(TruckRole::Player);
    runFor(1.0f);
    t.controller->canControl = true;
    Input::setKey(Key::Down, true);
    runFor(1.5f);
    EXPECT_EQ(t.controller->direction, DriveDirection::Reverse);
    // forwardSpeed is signed, so reversing reads negative.
    EXPECT_LT(t.controller->forwardSpeed(), -5.0f);
    Input::setKey(Key::Down, false);
    Input::setKey(Key::Up, true);
    // Two seconds must cover both stopping the backward roll and picking up speed forwards.
    runFor(2.0f);
    EXPECT_EQ(t.controller->direction, DriveDirection::Forward);
    EXPECT_GT(t.controller->forwardSpeed(), 5.0f);
}

TEST_F(TruckControllerTest, DisabledControllerLetsTheBodyFallOntoItsChassis) {
    auto t = spawn(TruckRole::Opponent);
    runFor(1.0f);
    // The height on working wheels is the baseline; once the controller stops holding the body up,
    // it must sink by more than 0.2.
    float standing = t.root->transform.position().y;
    t.controller->setEnabled(false);
    runFor(2.0f);
    EXPECT_LT(t.root->transform.position().y, standing - 0.2f);
}

} // namespace
