#include "game/level/data/ArenaLevelData.hpp"
#include "support/ArenaTables.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace game {
namespace {

TEST(ArenaLevels, EveryLevelIsSoundAndEveryWaveCanEnd) {
    auto levels = testing::allArenaLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].level, int(i) + 1);
        for (const auto& p : levels[i].problems()) ADD_FAILURE() << p;
    }
}

TEST(ArenaLevels, DifficultyRisesThroughTheEpisodes) {
    auto levels = testing::allArenaLevels();
    ASSERT_EQ(levels.size(), 30u);
    EXPECT_EQ(levels[0].EnemyWaves, 1) << "level 1 is one gentle wave";
    double previous = 0.0;
    for (int episode = 1; episode <= 3; ++episode) {
        double effort = 0.0; // health to grind through, summed over the wrecks each level asks for
        for (const auto& l : levels)
            if (l.episode == episode)
                effort += std::accumulate(l.WaveTask.begin(), l.WaveTask.end(), 0) * double(l.EnemyObject.at(0).health);
        EXPECT_GT(effort, previous) << "episode " << episode;
        previous = effort;
    }
    // Level by level the curve is the pressure on the truck owned by then (ArenaBalanceTest).
}

// A table that does not parse is recorded as a failure and replaced by an empty level, so the
// caller can carry on with its other cases.
ArenaLevelData parsed(const std::string& json) {
    std::string error;
    auto d = ArenaLevelData::parse(json, error);
    EXPECT_TRUE(d) << error;
    return d.value_or(ArenaLevelData{});
}

TEST(ArenaLevels, FaultyTablesAreCaught) {
    const std::string truck = R"({"position": [POS], "health": 50})";
    auto at = [&](const char* pos) { return std::string(truck).replace(truck.find("POS"), 3, pos); };
    struct Case {
        std::string json;
        std::string fault;
    };
    const Case cases[] = {
        {R"({"level": 8, "EnemyWaves": 2, "WaveTask": [1, 3], "EnemyObject": [)" + at("20,0,20") +
             R"(], "carsWave3": [)" + at("-20,0,20") + R"(], "CarAnimation": [{}]})",
         "wave 2 asks for 3 wrecks but brings only 2 trucks"},
        // Level 3's third wave finds the second-wave trucks already out: only its intro truck is new.
        {R"({"level": 3, "EnemyWaves": 3, "WaveTask": [1, 1, 2], "EnemyObject": [)" + at("20,0,20") +
             R"(], "carsWave2": [)" + at("-20,0,20") + R"(], "CarAnimation": [{}, {}]})",
         "wave 3 asks for 2 wrecks but brings only 1 trucks"},
        {R"({"level": 8, "EnemyWaves": 2, "WaveTask": [1, 1], "EnemyObject": [)" + at("20,0,20") +
             R"(], "carsWave2": [)" + at("-20,0,20") + R"(], "CarAnimation": [{}]})",
         "carsWave2 never comes on"},
        {R"({"level": 4, "EnemyWaves": 2, "WaveTask": [1], "EnemyObject": [)" + at("20,0,20") + R"(], "CarAnimation": [{}]})",
         "1 wave sizes for 2 waves"},
        // Trucks and props stand on their arena's spots, which keep them off the spawn, walls and obstacles.
        {R"({"level": 4, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("0,0,-38") + R"(]})",
         "at (0, -38) stands on no spot of DustBowl"},
        {R"({"level": 14, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("-16,0,20") + R"(]})",
         "stands on no spot of SteelYard"},
        {R"({"level": 4, "arena": "Moon", "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("-16,0,20") + R"(]})",
         "no arena named 'Moon'"},
        {R"({"level": 4, "episode": 2, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("20,0,20") + R"(]})",
         "episode 2 does not hold this level"},
        {R"({"level": 0, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("20,0,20") + R"(]})", "level number below 1"},
        {R"({"level": 2, "openingCutScene": true, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("20,0,20") + R"(]})",
         "the opening cut scene leads to an objective"},
        {R"({"level": 4, "EnemyWaves": 1, "WaveTask": [0], "EnemyObject": []})", "wave 1 asks for 0 wrecks"},
        {R"({"level": 4, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [)" + at("10,0,10") +
             R"(], "props": [{"kind": "Crate", "position": [11, 0, 10]}]})",
         "overlaps"},
    };
    for (const auto& c : cases) {
        auto problems = parsed(c.json).problems();
        bool found = false;
        for (const auto& p : problems) found |= p.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << "expected '" << c.fault << "' for " << c.json;
    }
}

TEST(ArenaLevels, UnreadableDataIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(ArenaLevelData::parse("{\"level\": 1,", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ArenaLevelData::parse(R"({"level": 1, "EnemyWaves": 1, "WaveTask": [1], "EnemyObject": [{"position": [1, 2]}]})", error));
    EXPECT_NE(error.find("three numbers"), std::string::npos);
    EXPECT_FALSE(ArenaLevelData::parse(R"({"level": 1, "sky": "Night", "EnemyWaves": 1, "WaveTask": [1]})", error));
    EXPECT_NE(error.find("not \"Night\""), std::string::npos) << error;
    EXPECT_FALSE(ArenaLevelData::load("/nonexistent/level99.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

} // namespace
} // namespace game
