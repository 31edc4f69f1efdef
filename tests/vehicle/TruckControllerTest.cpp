#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "VehicleFixture.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"

#include <gtest/gtest.h>

using namespace vehicle;
using engine::Input;
using engine::Key;
using testing_support::runFor;

namespace {

class TruckControllerTest : public vehicle::testing::VehicleFixture {
protected:
    TruckParts spawn(TruckRole role) { return VehicleFixture::spawn(role, TruckModels::playerLook(0)); }
};

TEST_F(TruckControllerTest, SettlesOnItsFourWheelsAndHoldsStillWithoutControl) {
    auto t = spawn(TruckRole::Player);
    Input::setKey(Key::Up, true);
    runFor(2.0f);
    EXPECT_EQ(t.controller->groundedWheels(), 4);
    EXPECT_TRUE(t.controller->frontLeftWheelGrounded());
    EXPECT_LT(t.controller->speed(), 0.1f) << "no control before the start, and a standing truck reads 0";
    EXPECT_GT(t.root->transform.up().y, 0.99f);
    EXPECT_NEAR(t.root->transform.position().y, 0.0f, 0.35f);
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
    EXPECT_LT(t.controller->forwardSpeed(), -5.0f);
    Input::setKey(Key::Down, false);
    Input::setKey(Key::Up, true);
    runFor(2.0f);
    EXPECT_EQ(t.controller->direction, DriveDirection::Forward);
    EXPECT_GT(t.controller->forwardSpeed(), 5.0f);
}

TEST_F(TruckControllerTest, DisabledControllerLetsTheBodyFallOntoItsChassis) {
    auto t = spawn(TruckRole::Opponent);
    runFor(1.0f);
    float standing = t.root->transform.position().y;
    t.controller->setEnabled(false);
    runFor(2.0f);
    EXPECT_LT(t.root->transform.position().y, standing - 0.2f);
}

} // namespace
