// Every arena level can be won by a player who buys the next truck when the coins allow it: the waves
// are played through the damage rule, with the garage top-ups, and the player must end every wave with
// a fifth of the truck's health to spare (the revive offer is not counted on).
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

// What a first arena win pays.
constexpr int kArenaReward = 2000;
// The damage rule: a player ramming at speed deals twice its speed and takes its speed; a slow player
// rammed takes five times the rammer's speed.
constexpr float kDealtPerSpeed = HealthScript::kFastDealt, kTakenPerSpeed = HealthScript::kFastTaken;
constexpr float kTakenStandingPerSpeed = HealthScript::kSlowTaken;
// How an ordinary player fights: rams at about 43 km/h, and every truck that comes on catches the
// player slow once, at about 29 km/h.
constexpr float kRamSpeed = 12.0f, kCaughtSlowSpeed = 8.0f;
constexpr int kCaughtSlowPerTruck = 1;
// The garage intro gives a quarter of what is left, never past full health.
constexpr float kTopUp = 1.25f;
constexpr float kMargin = 0.20f;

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
    int hits = 0;
};

// Plays a level on paper. Each wave the player wrecks the toughest trucks on the floor that the wave
// asks for; a truck is wrecked by the first ram that takes it below zero.
Outcome play(const ArenaLevelData& d) {
    Outcome o;
    o.truck = TruckCatalog::ownedBefore(d.level, kArenaReward);
    o.fullHealth = TruckCatalog::health(o.truck);
    float health = o.fullHealth;
    std::vector<float> floor;
    auto waves = arrivals(d);
    for (size_t k = 0; k < waves.size(); ++k) {
        floor.insert(floor.end(), waves[k].begin(), waves[k].end());
        health -= float(waves[k].size() * kCaughtSlowPerTruck) * kTakenStandingPerSpeed * kCaughtSlowSpeed;
        std::sort(floor.begin(), floor.end(), std::greater<>());
        int wrecks = k < d.WaveTask.size() ? std::min(d.WaveTask[k], int(floor.size())) : 0;
        for (int i = 0; i < wrecks; ++i) {
            int hits = int(std::floor(floor[size_t(i)] / (kDealtPerSpeed * kRamSpeed))) + 1;
            o.hits += hits;
            health -= float(hits) * kTakenPerSpeed * kRamSpeed;
        }
        floor.erase(floor.begin(), floor.begin() + wrecks);
        o.lowestRatio = std::min(o.lowestRatio, health / o.fullHealth);
        health = std::min(o.fullHealth, health * kTopUp);
    }
    return o;
}

TEST(ArenaBalance, EveryLevelLeavesThePlayerHealthToSpareWithTheTruckOwnedByThen) {
    auto levels = allLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (const auto& l : levels) {
        Outcome o = play(l);
        EXPECT_GE(o.lowestRatio, kMargin) << "level " << l.level << " with truck " << o.truck << " (" << o.fullHealth
                                          << " health) leaves " << o.lowestRatio * 100.0f << "% after its hardest wave";
    }
}

TEST(ArenaBalance, EachEpisodeAsksMoreOfThePlayerAsItGoes) {
    auto levels = allLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (int episode = 1; episode <= 3; ++episode) {
        // Rams needed to clear the level: the work the player puts in, whatever the truck.
        std::vector<int> work;
        for (const auto& l : levels)
            if (l.episode == episode) work.push_back(play(l).hits);
        ASSERT_EQ(work.size(), 10u);
        EXPECT_GT(work.back(), work.front() * 3 / 2) << "episode " << episode << " ends well above where it starts";
        int bestSoFar = 0;
        for (size_t i = 0; i < work.size(); ++i) {
            EXPECT_GE(work[i] * 10, bestSoFar * 8) << "episode " << episode << " level " << i + 1 << " is far easier than one before it";
            bestSoFar = std::max(bestSoFar, work[i]);
        }
    }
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
    // What a player owns from arena wins alone: the first truck until two wins pay for the second.
    struct Case {
        int level, truck;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {17, 3}, {18, 4}, {30, 4}};
    for (auto c : cases) EXPECT_EQ(TruckCatalog::ownedBefore(c.level, kArenaReward), c.truck) << "level " << c.level;
}

} // namespace
} // namespace game
