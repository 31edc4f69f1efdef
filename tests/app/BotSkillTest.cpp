#include "app/Autoplay.hpp"
#include "app/BotSkill.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

using app::BotSkill;
using game::Constant;

namespace {

struct BotSkills : GameFixture {};

TEST_F(BotSkills, EveryNameIsASkillAndTheDefaultIsTheExpert) {
    for (const char* name : {"idle", "novice", "player", "expert"}) {
        auto skill = BotSkill::named(name);
        ASSERT_TRUE(skill) << name;
        EXPECT_EQ(skill->name(), name);
    }
    EXPECT_FALSE(BotSkill::named("Expert"));
    EXPECT_FALSE(BotSkill::named(""));
    EXPECT_EQ(BotSkill{}.name(), "expert");
    // Each skill below another is slower to look, to reverse out and to flip back.
    for (auto [worse, better] : {std::pair{BotSkill::Level::Novice, BotSkill::Level::Player}, {BotSkill::Level::Player, BotSkill::Level::Expert}}) {
        auto w = BotSkill::of(worse), b = BotSkill::of(better);
        SCOPED_TRACE(std::string(w.name()) + " against " + std::string(b.name()));
        EXPECT_GT(w.glanceSeconds, b.glanceSeconds);
        EXPECT_GT(w.aimNoise, b.aimNoise);
        EXPECT_GT(w.scrumSeconds, b.scrumSeconds);
        EXPECT_GT(w.flipAfter, b.flipAfter);
        EXPECT_LE(w.topSpeed, b.topSpeed);
    }
}

// Arena level 5 from the moment its scene loads: the bot closes the objective itself; idle then leaves
// the truck's controls alone, every other skill drives it through the controller's own inputs at the
// gas its skill holds.
TEST_F(BotSkills, IdleLeavesTheTruckStandingAndTheOthersDriveIt) {
    for (auto level : {BotSkill::Level::Idle, BotSkill::Level::Novice, BotSkill::Level::Player, BotSkill::Level::Expert}) {
        auto skill = BotSkill::of(level);
        SCOPED_TRACE(std::string(skill.name()));
        TearDown();
        SetUp();
        game::LevelRequest::submit({game::PlayMode::Arena, 5});
        load("GamePlay");
        app::Autoplay bot(5, skill);
        for (int frame = 0; frame < 60 * 8; ++frame) {
            bot.beforeFrame();
            frames(1);
        }
        auto* truck = engine::findWithTag("Player");
        ASSERT_TRUE(truck);
        auto* controller = truck->getComponent<vehicle::TruckController>();
        ASSERT_TRUE(controller && controller->canControl) << "the objective is closed and play is on";
        auto* ai = truck->getComponent<vehicle::DrivingAI>();
        float moved = glm::distance(truck->transform.position(), game::ArenaLevelData::kPlayerSpawn);
        if (!skill.drives) {
            // The opponents may shove it about; nothing of the player's works it.
            EXPECT_FALSE(ai);
            EXPECT_FALSE(controller->externalController);
            EXPECT_EQ(controller->gasInput, 0.0f);
            EXPECT_EQ(controller->steerInput, 0.0f);
            continue;
        }
        ASSERT_TRUE(ai);
        EXPECT_TRUE(controller->externalController) << "the bot's driver works the player's controls";
        EXPECT_FALSE(ai->selfRighting) << "a player rights the truck only through the flip control";
        EXPECT_EQ(ai->topSpeed, skill.topSpeed);
        EXPECT_GT(moved, 10.0f);
    }
}

// The bot rights its truck through the flip button as a player does, though its driving AI holds the
// other controls: laid on its roof, the truck is back on its wheels once the skill's flip delay is up.
TEST_F(BotSkills, TheBotsFlipButtonSetsItsTippedTruckBackOnItsWheels) {
    game::LevelRequest::submit({game::PlayMode::Arena, 5});
    load("GamePlay");
    auto skill = BotSkill::of(BotSkill::Level::Player);
    app::Autoplay bot(5, skill);
    auto play = [&](float seconds) {
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            bot.beforeFrame();
            frames(1);
        }
    };
    play(8.0f);
    auto* truck = engine::findWithTag("Player");
    ASSERT_TRUE(truck);
    auto* controller = truck->getComponent<vehicle::TruckController>();
    ASSERT_TRUE(controller && controller->externalController) << "the bot is driving";
    controller->placeAt(truck->transform.position() + glm::vec3(0.0f, 0.5f, 0.0f), glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
    play(0.5f);
    ASSERT_TRUE(controller->needsRighting()) << "on its roof";
    const int flips = controller->flips();
    play(skill.flipAfter + 1.5f);
    EXPECT_GT(controller->flips(), flips) << "the flip button set it upright";
    EXPECT_GT(truck->transform.up().y, 0.9f);
}

} // namespace
