// Whole trucks on the arena floor, stepped by the headless runtime: the physics world, the truck
// controller, the driving AI and the game's rules together.
#include "TruckFixture.hpp"

#include "engine/input/Input.hpp"
#include "game/level/LevelTrucks.hpp"
#include "engine/render/MeshFilter.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "vehicle/BodyPanel.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/DrivingAI.hpp"
#include "engine/render/Camera.hpp"

#include <glm/gtc/constants.hpp>

namespace game::testing {
namespace {

using vehicle::DriveDirection;

class ArenaCombatTest : public TruckFixture {
protected:
    // Steps until `done` holds; false after `seconds`.
    template <class F> bool runUntil(F done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
    static float dentOf(engine::GameObject* truckObject, const std::vector<std::vector<glm::vec3>>& before) {
        return dentOf(truckObject->getComponent<EnemyDamage>()->deformableMeshFilters, before);
    }
    static float dentOf(const std::vector<engine::MeshFilter*>& filters, const std::vector<std::vector<glm::vec3>>& before) {
        float most = 0.0f;
        for (size_t m = 0; m < filters.size() && m < before.size(); ++m) {
            auto* filter = filters[m];
            auto& now = filter->mesh->vertices;
            // A part the hit reached took some of its dent grid: compare with the part undented.
            std::vector<glm::vec3> rest = before[m];
            if (rest.size() != now.size()) {
                auto* panel = filter->gameObject().getComponent<vehicle::BodyPanel>();
                if (!panel) continue;
                rest = panel->restShape();
            }
            if (rest.size() != now.size()) continue;
            for (size_t i = 0; i < now.size(); ++i) most = std::max(most, glm::distance(now[i], rest[i]));
        }
        return most;
    }
};

TEST_F(ArenaCombatTest, PlayerRamsAStandingOpponentAndTheRuleSharesTheDamage) {
    openArena();
    auto* player = spawnPlayer({0, 0.3f, -25}, 1000.0f);
    auto* opp = spawnOpponent({0, 0.3f, 10}, 1000.0f, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    step(2);
    std::vector<std::vector<glm::vec3>> before;
    for (auto* mf : opp->getComponent<EnemyDamage>()->deformableMeshFilters) before.push_back(mf->mesh->vertices);
    truck(player).canControl = true;
    engine::Input::setKey(engine::Key::Up, true);
    ASSERT_TRUE(runUntil([&] { return health(opp).currentHealth < 1000.0f; }, 8.0)) << "the ram never landed";
    engine::Input::setKey(engine::Key::Up, false);
    float oppLoss = 1000.0f - health(opp).currentHealth;
    float playerLoss = 1000.0f - health(player).currentHealth;
    // At speed: the opponent takes twice what the player takes, both from the player's own speed.
    EXPECT_NEAR(oppLoss, 2.0f * playerLoss, 1e-2f);
    EXPECT_GT(playerLoss, 5.0f / 3.6f);
    EXPECT_GT(dentOf(opp, before), 0.05f) << "the side it was hit on is dented";
    EXPECT_GT(truck(player).crashCount(), 0);
}

TEST_F(ArenaCombatTest, OpponentInRangeTurnsAndDrivesIntoTheStandingPlayer) {
    openArena();
    auto* player = spawnPlayer({0, 0.3f, 0}, 1000.0f);
    // Twelve units away and side-on: it has to turn towards the player first.
    auto* opp = spawnOpponent({0, 0.3f, 12}, 1000.0f, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    step(2);
    truck(player).canControl = true;
    truck(opp).canControl = true;
    bool chased = false;
    bool reversed = false;
    ASSERT_TRUE(runUntil(
        [&] {
            chased |= opp->getComponent<vehicle::DrivingAI>()->chasing();
            reversed |= truck(opp).direction == DriveDirection::Reverse;
            return health(player).currentHealth < 1000.0f;
        },
        10.0))
        << "the opponent never reached the player";
    EXPECT_TRUE(chased);
    float oppLoss = 1000.0f - health(opp).currentHealth;
    float playerLoss = 1000.0f - health(player).currentHealth;
    ASSERT_GT(oppLoss, 0.0f);
    // Slow player: 5 x and 2.5 x the opponent's speed; if the blow already pushed it past 5 km/h, the
    // fast branch: 1 x and 2 x its own.
    float ratio = playerLoss / oppLoss;
    EXPECT_TRUE(std::abs(ratio - 2.0f) < 1e-3f || std::abs(ratio - 0.5f) < 1e-3f) << ratio;
    // It backs off after the contact and comes on again.
    run(0.2);
    EXPECT_TRUE(reversed || truck(opp).direction == DriveDirection::Reverse);
    EXPECT_TRUE(runUntil([&] { return truck(opp).direction == DriveDirection::Forward; }, 6.0));
}

TEST_F(ArenaCombatTest, AStandingTruckRammedForFortySecondsIsBadlyHurt) {
    // A level's opponent against a player who just sits there: it keeps coming back for more, and
    // every ram lands at speed.
    openArena();
    auto* player = spawnPlayer({0, 0.3f, 0}, 1000.0f);
    auto* opp = scene().instantiate(LevelTrucks::opponent(0, 1000.0f), {0, 0.3f, 14}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    step(2);
    truck(player).canControl = true;
    truck(opp).canControl = true;
    int rams = 0;
    float last = health(player).currentHealth;
    for (int i = 0; i < 40 * 60; ++i) {
        step(1);
        if (health(player).currentHealth < last) ++rams;
        last = health(player).currentHealth;
    }
    EXPECT_GE(rams, 5) << "it comes back after each ram";
    EXPECT_LT(health(player).currentHealth, 800.0f) << "a fifth of the health or more is gone";
    EXPECT_LT(health(player).currentHealth, health(opp).currentHealth) << "standing still is the worse side of the rule";
}

TEST_F(ArenaCombatTest, AWallThrowsAFastTruckBackWithACrunchAShakeAndADentAndCostsNoHealth) {
    struct Case {
        float kmh;
        float from; // z of the truck's centre; its nose is 2.6 m further on, the wall's face at 59.5
        bool hard;  // fast enough to count as a crash at all
    } cases[] = {{70.0f, 53.0f, true}, {40.0f, 54.0f, true}, {14.0f, 56.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmh);
        openArena();
        // Head on at the north wall (z 60) from a few metres off.
        auto* player = spawnPlayer({0, 0.3f, c.from}, 1000.0f);
        vehicle::ChaseCamera* cam = nullptr;
        {
            auto* o = scene().createObject("MainCamera");
            o->addComponent<engine::Camera>();
            cam = o->addComponent<vehicle::ChaseCamera>();
            cam->target = player;
        }
        step(30);
        std::vector<std::vector<glm::vec3>> before;
        for (auto* mf : truck(player).deformableMeshFilters) before.push_back(mf->mesh->vertices);
        body(player).setVelocity({0, 0, c.kmh / 3.6f});
        float into = 0.0f, back = 0.0f, shake = 0.0f;
        for (int i = 0; i < 90; ++i) {
            if (truck(player).crashCount() == 0) into = body(player).velocity().z;
            step(1);
            back = std::max(back, -body(player).velocity().z);
            shake = std::max(shake, cam->shakeAmount());
        }
        EXPECT_FLOAT_EQ(health(player).currentHealth, 1000.0f) << "walls are no opponent: the damage rule leaves them out";
        if (c.hard) {
            EXPECT_EQ(truck(player).crashCount(), 1) << "one crunch";
            EXPECT_GT(back, 0.35f * into) << "thrown back off the wall, not stopped dead against it";
            EXPECT_LT(back, 0.55f * into) << "thrown back at under half its speed, not launched off the wall";
            EXPECT_GT(dentOf(truck(player).deformableMeshFilters, before), 0.05f) << "the nose is dented";
        } else {
            EXPECT_EQ(truck(player).crashCount(), 0);
            EXPECT_GT(player->transform.position().z, 56.7f) << "it reached the wall";
            EXPECT_LT(back, 1.0f) << "a nudge stops against the wall";
        }
        if (c.kmh >= 70.0f) {
            EXPECT_GT(shake, 0.1f) << "a heavy hit jolts the view";
        }
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace game::testing
