#include "../../engine/EngineFixture.hpp"
#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "game/presentation/MainMenu3D.hpp"
#include "game/presentation/SmoothFollowMainMenu.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <glm/gtc/quaternion.hpp>

namespace {

using game::SmoothFollowMainMenu;

// The turn takes the short side, but the result is not brought back into 0..360. From 350 to 0 the
// raw difference of -350 becomes +10, so a full step gives 360; from 10 to 350 it becomes -20, and
// half of that lands on 0.
TEST(LerpAngleTest, TakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(game::lerpAngle(350.0f, 0.0f, 1.0f), 360.0f);
    EXPECT_FLOAT_EQ(game::lerpAngle(350.0f, 0.0f, 0.5f), 355.0f);
    EXPECT_FLOAT_EQ(game::lerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(game::lerpAngle(0.0f, 90.0f, 2.0f), 90.0f) << "the factor is clamped";
}

class SmoothFollowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* t = scene().createObject("Truck" + std::to_string(i));
            t->transform.setPosition({100.0f * float(i), 0, 0});
            trucks.push_back(&t->transform);
        }
        cam = scene().createObject("Camera")->addComponent<SmoothFollowMainMenu>();
        cam->target = trucks;
        frames(1);
    }
    std::vector<engine::Transform*> trucks;
    SmoothFollowMainMenu* cam = nullptr;
};

TEST_F(SmoothFollowTest, FollowsEachTargetForItsSwitchTimeInTurn) {
    std::vector<int> seen;
    // Each sample is taken at the end of a second, and SetUp has already run one frame. The fifth
    // comes at frame 301, just past the five-second switch, so target 0 is seen only four times in
    // the first round.
    for (int second = 0; second < 20; ++second) {
        frames(60);
        seen.push_back(cam->currentTargetIndex());
    }
    // Seconds 1..4 on target 0, then five seconds each on 1, 2, 0, …
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1}));
    const glm::vec3 behind = cam->transform().position() - trucks[size_t(cam->currentTargetIndex())]->position();
    EXPECT_NEAR(std::hypot(behind.x, behind.z), cam->distance, 0.01f);
}

// A truck that turns or rises is followed by a glide, not a jump: each frame the heading closes
// rotationDamping x dt of the gap and the height heightDamping x dt of its own, so the view settles
// over about a second.
TEST_F(SmoothFollowTest, HeadingAndHeightGlideTowardsATurnedOrRaisedTarget) {
    frames(30);
    const float headingBefore = cam->transform().eulerAngles().y;
    const float heightBefore = cam->transform().position().y;
    trucks[0]->setRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    trucks[0]->setPosition(trucks[0]->position() + glm::vec3(0, 10, 0));
    frames(1);
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(game::lerpAngle(headingBefore, cam->transform().eulerAngles().y, 1.0f) - headingBefore, 90.0f * cam->rotationDamping * dt, 0.5f);
    const float heightGap = trucks[0]->position().y + cam->height - heightBefore;
    EXPECT_NEAR(cam->transform().position().y - heightBefore, heightGap * cam->heightDamping * dt, 0.01f);
    frames(180);
    EXPECT_NEAR(game::lerpAngle(0.0f, cam->transform().eulerAngles().y, 1.0f), 90.0f, 1.0f);
    EXPECT_NEAR(cam->transform().position().y, trucks[0]->position().y + cam->height, 0.1f);
}

TEST_F(SmoothFollowTest, AnExtraTargetReplacesTheFirstOneAndShowsWhenTheCycleComesBack) {
    auto* extra = scene().createObject("Extra");
    extra->transform.setPosition({0, 0, 500});
    cam->extraTarget = &extra->transform;
    frames(60 * 11);  // on target 2
    cam->switchTarget();
    EXPECT_EQ(cam->target[0], &extra->transform);
    // Sixteen seconds in, the cycle is back on index 0. The trucks all stand at z = 0, so a camera
    // beyond z = 400 must be following the extra object.
    frames(60 * 5);
    EXPECT_EQ(cam->currentTargetIndex(), 0);
    EXPECT_GT(cam->transform().position().z, 400.0f);
}

TEST_F(SmoothFollowTest, ARemovedTargetHoldsTheCameraUntilTheCycleMovesOn) {
    engine::destroy(&trucks[0]->gameObject());
    frames(2);
    const glm::vec3 held = cam->transform().position();
    frames(60);
    EXPECT_EQ(cam->transform().position(), held);
    // 1 + 2 + 60 + 240 makes 303 frames, just over the five seconds that the removed target keeps
    // its turn.
    frames(60 * 4);
    EXPECT_EQ(cam->currentTargetIndex(), 1);
    EXPECT_NE(cam->transform().position(), held);
}

class MenuBackdropTest : public GameFixture {};

TEST_F(MenuBackdropTest, BackdropTrucksRoamUnderTheDrivingAI) {
    load("MainMenu");
    auto* truck = engine::SceneManager::activeScene()->findByName("BackdropTruck0");
    ASSERT_NE(truck, nullptr);
    const glm::vec3 from = truck->transform.position();
    seconds(4.0f);
    EXPECT_GT(glm::length(truck->transform.position() - from), 5.0f);
    EXPECT_TRUE(truck->getComponent<vehicle::DrivingAI>()->enabled());
}

TEST_F(MenuBackdropTest, AFirstCollisionStopsTheAIAndHandsTheCameraANewFirstTargetThreeSecondsLater) {
    load("MainMenu");
    frames(1);
    auto* truck = engine::SceneManager::activeScene()->findByName("BackdropTruck0");
    auto* backdrop = truck->getComponent<game::MainMenu3D>();
    auto* follow = engine::findWithTag("MainCamera")->getComponent<SmoothFollowMainMenu>();
    follow->extraTarget = &engine::SceneManager::activeScene()->findByName("BackdropTruck2")->transform;
    engine::Transform* firstBefore = follow->target[0];

    // Called directly with an empty Collision, so the reaction does not wait for two trucks to
    // meet.
    backdrop->onCollisionEnter(engine::Collision{});
    EXPECT_FALSE(truck->getComponent<vehicle::DrivingAI>()->enabled());
    EXPECT_FLOAT_EQ(truck->getComponent<vehicle::TruckController>()->minEngineSoundPitch, 0.35f);
    seconds(2.9f);
    EXPECT_EQ(follow->target[0], firstBefore);
    seconds(0.2f);
    EXPECT_EQ(follow->target[0], follow->extraTarget);

    // Undoes the swap while extraTarget stays set, so a second swap would show within the 3.5
    // seconds.
    follow->target[0] = firstBefore;
    backdrop->onCollisionEnter(engine::Collision{});
    seconds(3.5f);
    EXPECT_EQ(follow->target[0], firstBefore) << "later collisions change nothing";
}

} // namespace
