// The difficulty curve on paper, as far as paper can hold it: every level leaves a player who rams
// well room to spare with the truck owned by then, and the pressure (the health of the trucks a level
// asks to wreck over the player's full health) and the opponents' speed rise through each episode.
// What the bots of each skill make of it is measured by `make campaign` (docs/balance.md).
#include "game/level/data/ArenaLevelData.hpp"
#include "support/ArenaTables.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/TruckCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {
namespace {

// What a player earns for each arena level won as the campaign is played: the arena win (2000), the
// stunt course played in turn (1000) and about a silver medal's first-time bonus (500). The bot that
// measures the curve buys its trucks on this schedule: the second before level 2, the best before 11.
constexpr int kCoinsPerLevel = 3500;
// The damage rule: a player ramming at speed deals twice its speed and takes its speed.
constexpr float kDealtPerSpeed = HealthScript::kFastDealt, kTakenPerSpeed = HealthScript::kFastTaken;
// How a good player fights: rams at about 43 km/h and is never caught standing.
constexpr float kRamSpeed = 12.0f;
// The garage intro gives a quarter of what is left, never past full health.
constexpr float kTopUp = 1.25f;
constexpr float kMargin = 0.50f;

std::vector<ArenaLevelData> allLevels() { return testing::allArenaLevels(); }

// Health of the trucks each wave brings on, in the order the wave controller brings them.
std::vector<std::vector<float>> arrivals(const ArenaLevelData& d) {
    std::vector<std::vector<float>> out(size_t(std::max(0, d.EnemyWaves)));
    auto add = [](std::vector<float>& to, const std::vector<ArenaLevelData::Opponent>& from) {
        for (const auto& o : from) to.push_back(o.health);
    };
    bool wave2Out = false;
    for (int k = 0; k < d.EnemyWaves; ++k) {
        auto& wave = out[size_t(k)];
        if (k == 0) {
            add(wave, d.EnemyObject);
            continue;
        }
        if (k - 1 < int(d.CarAnimation.size())) wave.push_back(d.CarAnimation[size_t(k - 1)].health);
        int wavesLeft = d.EnemyWaves - k;
        if ((d.level <= 5 || wavesLeft == 2) && !wave2Out) {
            add(wave, d.carsWave2);
            wave2Out = true;
        }
        if (d.level > 5 && wavesLeft == 1) add(wave, d.carsWave3);
    }
    return out;
}

struct Outcome {
    int truck = 0;
    float fullHealth = 0.0f;
    float lowestRatio = 1.0f; // the least health kept at the end of a wave, over full health
    float pressure = 0.0f;    // health of the weakest trucks each wave asks for, over full health
};

// Plays a level on paper. Each wave the player wrecks the toughest trucks on the floor that the wave
// asks for; a truck is wrecked by the first ram that takes it below zero. The pressure counts the
// weakest instead: the least the level asks.
Outcome play(const ArenaLevelData& d) {
    Outcome o;
    o.truck = TruckCatalog::ownedBefore(d.level, kCoinsPerLevel);
    o.fullHealth = TruckCatalog::health(o.truck);
    float health = o.fullHealth, weakest = 0.0f;
    std::vector<float> floor;
    auto waves = arrivals(d);
    for (size_t k = 0; k < waves.size(); ++k) {
        floor.insert(floor.end(), waves[k].begin(), waves[k].end());
        int wrecks = k < d.WaveTask.size() ? std::min(d.WaveTask[k], int(floor.size())) : 0;
        std::sort(floor.begin(), floor.end());
        for (int i = 0; i < wrecks; ++i) weakest += floor[size_t(i)];
        std::sort(floor.begin(), floor.end(), std::greater<>());
        for (int i = 0; i < wrecks; ++i) {
            float hits = std::floor(floor[size_t(i)] / (kDealtPerSpeed * kRamSpeed)) + 1.0f;
            health -= hits * kTakenPerSpeed * kRamSpeed;
        }
        floor.erase(floor.begin(), floor.begin() + wrecks);
        o.lowestRatio = std::min(o.lowestRatio, health / o.fullHealth);
        health = std::min(o.fullHealth, health * kTopUp);
    }
    o.pressure = weakest / o.fullHealth;
    return o;
}

TEST(ArenaBalance, EveryLevelLeavesAPlayerWhoRamsWellHalfItsHealthWithTheTruckOwnedByThen) {
    auto levels = allLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (const auto& l : levels) {
        Outcome o = play(l);
        EXPECT_GE(o.lowestRatio, kMargin) << "level " << l.level << " with truck " << o.truck << " (" << o.fullHealth
                                          << " health) leaves " << o.lowestRatio * 100.0f << "% after its hardest wave";
    }
}

// Within an episode the pressure never falls while the player keeps a truck, and the episode ends on
// more of it than it starts; the opponents never get slower, and each episode's are faster than the
// last one's.
TEST(ArenaBalance, PressureAndOpponentSpeedRiseThroughEachEpisode) {
    auto levels = allLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (size_t i = 1; i < levels.size(); ++i) {
        const auto &was = levels[i - 1], &is = levels[i];
        SCOPED_TRACE("level " + std::to_string(is.level));
        EXPECT_GE(is.opponentSpeed, was.opponentSpeed);
        Outcome before = play(was), now = play(is);
        if (is.episode == was.episode && now.truck == before.truck) {
            EXPECT_GE(now.pressure, before.pressure - 0.01f);
        }
    }
    for (int episode = 1; episode <= 3; ++episode) {
        const auto &first = levels[size_t(episode - 1) * 10], &last = levels[size_t(episode - 1) * 10 + 9];
        SCOPED_TRACE("episode " + std::to_string(episode));
        EXPECT_GT(play(last).pressure, play(first).pressure);
        if (episode > 1) {
            EXPECT_GT(first.opponentSpeed, levels[size_t(episode - 1) * 10 - 1].opponentSpeed);
        }
    }
    // Level 30 asks for more than the truck holds: a player who stands and takes the hits (twice what
    // they deal) does not see it through.
    EXPECT_GT(play(levels.back()).pressure, 1.0f);
}

TEST(ArenaBalance, TheGarageSellsBetterTrucksDearer) {
    const auto& prices = TruckCatalog::prices();
    for (int i = 1; i < TruckCatalog::kTrucks; ++i) {
        SCOPED_TRACE("truck " + std::to_string(i));
        EXPECT_GT(prices[size_t(i)], prices[size_t(i - 1)]);
        auto faster = TruckCatalog::tuning(i), slower = TruckCatalog::tuning(i - 1);
        EXPECT_GT(faster.engineForce, slower.engineForce) << "pulls harder";
        EXPECT_GT(faster.maxSpeed, slower.maxSpeed) << "is faster";
        EXPECT_GT(TruckCatalog::health(i), TruckCatalog::health(i - 1)) << "is tougher";
    }
    // What a player owns by each level: the first truck only for level 1, the best from level 11 on.
    struct Case {
        int level, truck;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {10, 3}, {11, 4}, {30, 4}};
    for (auto c : cases) EXPECT_EQ(TruckCatalog::ownedBefore(c.level, kCoinsPerLevel), c.truck) << "level " << c.level;
    // Arena wins alone buy them later: the best truck only for level 18.
    EXPECT_EQ(TruckCatalog::ownedBefore(17, 2000), 3);
    EXPECT_EQ(TruckCatalog::ownedBefore(18, 2000), 4);
}

} // namespace
} // namespace game
