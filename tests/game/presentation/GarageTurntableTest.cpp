/*
 * Checks the garage display, which turns the active model together with its platform and shows
 * that model's name. The fixture lines up three slots with only the first active, and the test
 * changes the model by switching slots on and off, leaving the display to notice on its next
 * frame.
 */
#include "../../engine/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/GarageTurntable.hpp"

#include <glm/gtc/quaternion.hpp>

namespace {

class GarageTurntableTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene().beginBatch();
        auto* stage = scene().createObject("Stage");
        container = scene().createObject("Container", stage);
        for (int i = 0; i < 3; ++i) scene().createObject("Slot" + std::to_string(i), container)->setActive(i == 0);
        platform = scene().createObject("Turntable", stage);
        show = stage->addComponent<game::GarageTurntable>();
        show->container = container;
        show->platform = platform;
        show->names = {"One", "Two", "Three"};
        show->nameLabel = scene().createObject("Name")->addComponent<engine::Text>();
        show->startYaw = 245.0f;
        scene().endBatch();
    }
    engine::GameObject* slot(int i) { return container->children()[size_t(i)]; }

    engine::GameObject* container = nullptr;
    engine::GameObject* platform = nullptr;
    game::GarageTurntable* show = nullptr;
};

TEST_F(GarageTurntableTest, TheShownModelTurnsSlowlyWithItsPlatformAndANewOneStartsAgainWithItsName) {
    frames(1);
    EXPECT_EQ(show->shownIndex(), 0);
    EXPECT_EQ(show->nameLabel->text, "One");
    EXPECT_NEAR(show->yaw(), 245.0f, 1e-4f);
    engine::Time::setTimeScale(0.0f); // real time: a stopped game still turns the table
    frames(120);
    // 120 frames at 60 per second are two seconds, so the yaw should have grown by twice the
    // turning speed.
    EXPECT_NEAR(show->yaw(), 245.0f + 2.0f * show->degreesPerSecond, 0.5f);
    glm::quat expected = glm::angleAxis(glm::radians(show->yaw()), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the rotations agree.
    EXPECT_GT(std::abs(glm::dot(slot(0)->transform.localRotation, expected)), 0.9999f);
    EXPECT_GT(std::abs(glm::dot(platform->transform.localRotation, expected)), 0.9999f);

    slot(0)->setActive(false);
    slot(2)->setActive(true);
    frames(1);
    EXPECT_EQ(show->shownIndex(), 2);
    EXPECT_EQ(show->nameLabel->text, "Three");
    // The frame that notices the new model sets the starting yaw without adding any turn, which is
    // why the tolerance can be this tight.
    EXPECT_NEAR(show->yaw(), 245.0f, 1e-4f) << "a new model starts from the three-quarter view";
    engine::Time::setTimeScale(1.0f);
}

} // namespace
