/*
 * Tests the three arena plans, one per episode, and the geometry that level tables are checked
 * against. The real plans must be free of problems and roomy enough, and floor and obstacle
 * queries must follow each arena's shape. A sound plan is then spoiled in one place at a time to
 * see that problems() names the fault.
 */
#include "game/level/data/ArenaPlan.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ArenaPlans, EachEpisodeHasItsOwnSoundArena) {
    ASSERT_EQ(ArenaPlan::all().size(), 3u);
    for (int episode = 1; episode <= 3; ++episode) {
        const auto& plan = ArenaPlan::ofEpisode(episode);
        SCOPED_TRACE(plan.name);
        EXPECT_EQ(plan.episode, episode);
        // Compares addresses, so both lookups must return the same stored plan and not equal
        // copies.
        EXPECT_EQ(ArenaPlan::named(plan.name), &plan);
        for (const auto& p : plan.problems()) ADD_FAILURE() << p;
        // Room for the biggest level table and the rebalancing after it.
        EXPECT_GE(plan.opponentSpots.size(), 12u);
        EXPECT_GE(plan.propSpots.size(), 9u);
    }
    EXPECT_EQ(ArenaPlan::named("Moon"), nullptr);
    EXPECT_NE(ArenaPlan::ofEpisode(1).halfSize, ArenaPlan::ofEpisode(2).halfSize);
    EXPECT_NE(ArenaPlan::ofEpisode(1).shape, ArenaPlan::ofEpisode(3).shape);
}

TEST(ArenaPlans, FloorAndObstacleTestsFollowTheShape) {
    const auto& pit = ArenaPlan::ofEpisode(3); // octagon round (0, -15), 75 to each edge
    struct Case {
        glm::vec2 p;
        bool onFloor;
    };
    // The second argument of onFloor is a margin. (0, 58) is 73 from the centre and fits with 1
    // added, while (0, 61) is 76 away. (60, 40) is off by 60 and 55, each under 75, but the
    // slanted edge cuts it off: (60 + 55) / 1.414 is about 81.
    const Case cases[] = {{{0, -15}, true},  {{70, -15}, true},  {{0, 58}, true},  {{0, 61}, false},
                          {{60, 40}, false}, {{40, 30}, true},   {{-60, -70}, false}};
    for (const auto& c : cases) EXPECT_EQ(pit.onFloor(c.p, 1.0f), c.onFloor) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(pit.outline().size(), 8u);
    EXPECT_TRUE(pit.blocked({0, -10}, 0.0f)) << "the bowl";
    EXPECT_TRUE(pit.blocked({-31, 19}, 0.0f)) << "a column";
    EXPECT_FALSE(pit.blocked({0, 24}, 3.0f));
    const auto& yard = ArenaPlan::ofEpisode(2);
    // With the same radius of 4, moving 2 units along the second axis goes from blocked to free,
    // which pins down where the container's edge lies.
    EXPECT_TRUE(yard.blocked({-30, -38}, 4.0f)) << "a turned container reaches along x";
    EXPECT_FALSE(yard.blocked({-30, -40}, 4.0f));
    EXPECT_TRUE(yard.onFloor({75, -65}, 2.0f)) << "the yard is wide";
    EXPECT_FALSE(ArenaPlan::ofEpisode(1).onFloor({75, -50}, 2.0f));
}

TEST(ArenaPlans, UnsoundPlansAreCaught) {
    struct Case {
        const char* fault;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(ArenaPlan&);
    };
    // Messages count spots from 1 and give x and z, so index 0 moved to {0, 0, 50} is reported as
    // spot 1 at (0, 50). The plan's own centre has two numbers, and its y is the world's z.
    const Case cases[] = {
        {"opponent spot 1 (0, 50) blocks the garage lane", [](ArenaPlan& p) { p.opponentSpots[0] = {0, 0, 50}; }},
        {"is on an obstacle", [](ArenaPlan& p) { p.propSpots[0] = p.obstacles[0].centre; }},
        {"too near the walls", [](ArenaPlan& p) { p.opponentSpots[0] = {58, 0, 0}; }},
        {"on the player's spawn", [](ArenaPlan& p) { p.opponentSpots[0] = {4, 0, -36}; }},
        {"crowds another spot", [](ArenaPlan& p) { p.propSpots[0] = p.opponentSpots[0] + glm::vec3(3, 0, 0); }},
        {"stands in front of the garage", [](ArenaPlan& p) { p.obstacles[0].centre = {0, 0, 40}; }},
        {"the player's spawn is not clear", [](ArenaPlan& p) { p.obstacles[0].centre = {0, 0, -30}; }},
        {"no room for the garage", [](ArenaPlan& p) { p.centre.y = -10; }},
    };
    for (const auto& c : cases) {
        // Spoils a copy, since ofEpisode hands out the shared plan that other cases and tests
        // read.
        ArenaPlan plan = ArenaPlan::ofEpisode(1);
        c.spoil(plan);
        bool found = false;
        for (const auto& p : plan.problems()) found |= p.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << "expected '" << c.fault << "'";
    }
}

} // namespace
} // namespace game
