#include "TruckFixture.hpp"

#include "engine/core/Time.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "vehicle/DrivingAI.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Notes the tag of the truck whose smoke comes on, in order.
std::vector<std::string> smokeOrder;
// Reports the moment its object becomes active. The tag is read from the direct parent, so the
// smoke object has to sit right under the tagged root of the truck.
class SmokeWitness : public engine::Component {
public:
    void onEnable() override { smokeOrder.push_back(gameObject().parent()->tag); }
};

// The collisions here are built by hand, so the trucks stand far enough apart not to add real ones
// of their own.
class HealthScriptTest : public TruckFixture {
protected:
    // Player at the south end, two opponents standing apart from it and each other.
    void openWithTrucks(float playerHealth = 100.0f, float opponentHealth = 100.0f) {
        openArena();
        player = spawnPlayer({0, 0.3f, -30}, playerHealth);
        a = spawnOpponent({12, 0.3f, 0}, opponentHealth);
        b = spawnOpponent({-12, 0.3f, 0}, opponentHealth);
        step(2); // start: health set, HUD found
    }
    // The trucks meet at these velocities; `after` is what the solver leaves them with, as the bodies
    // read when the callback runs.
    void hit(engine::GameObject* other, glm::vec3 playerVelocity, glm::vec3 otherVelocity, float after = 1.0f) {
        // The body gets the slowed velocity while the collision below carries the full one. With
        // 10 units a second and `after` at 0.1 the body reads 1, or 3.6 km/h, which would pick the
        // slow branch if damage were taken from the body instead of the collision.
        body(player).setVelocity(playerVelocity * after);
        // body() dereferences the component it looks up, so a null object or one without a
        // rigidbody, such as a wall, must be skipped here.
        if (other && other->getComponent<engine::Rigidbody>()) body(other).setVelocity(otherVelocity * after);
        // Relative velocity is the other's minus the receiver's: a player at +10 along z meeting a
        // standing truck gives -10.
        auto c = collisionWith(other, otherVelocity - playerVelocity);
        c.ownVelocity = playerVelocity;
        c.otherVelocity = otherVelocity;
        truck(player).onCollisionEnter(c);
    }
    engine::GameObject *player = nullptr, *a = nullptr, *b = nullptr;
};

TEST_F(HealthScriptTest, CollisionDamageRuleTable) {
    struct Case {
        const char* name;
        glm::vec3 playerVelocity, otherVelocity;
        float opponentLoss, playerLoss;
    };
    const Case cases[] = {
        // Fast player (36 km/h): the opponent takes 2 x, the player 1 x the player's own speed.
        {"fast", {0, 0, 10}, {0, 0, 0}, 20.0f, 10.0f},
        // Slow player (3.6 km/h) rammed at 8 units a second: 2.5 x and 5 x the opponent's speed.
        {"slow", {0, 0, 1}, {0, 0, -8}, 20.0f, 40.0f},
        // Standing player hit from the side.
        {"standing", {0, 0, 0}, {6, 0, 0}, 15.0f, 30.0f},
        // Relative speed below the minimum of 5: nothing.
        {"gentle", {0, 0, 1}, {0, 0, -3.9f}, 0.0f, 0.0f},
        // Exactly the minimum counts: 2.5 x and 5 x the opponent's 4.
        {"at the minimum", {0, 0, 1}, {0, 0, -4}, 10.0f, 20.0f},
    };
    for (const Case& c : cases)
        for (float after : {1.0f, 0.1f}) {
            // The same hit whether or not the solver has already all but stopped both trucks.
            SCOPED_TRACE(std::string(c.name) + (after < 1.0f ? " after the bounce" : ""));
            openWithTrucks();
            hit(a, c.playerVelocity, c.otherVelocity, after);
            EXPECT_NEAR(health(a).currentHealth, 100.0f - c.opponentLoss, 1e-3f);
            EXPECT_NEAR(health(player).currentHealth, 100.0f - c.playerLoss, 1e-3f);
        }
}

// Pins the boundary between the two branches, which is measured in km/h while velocities are in
// units a second. The player moves at about 1.39 units a second, so the fast branch costs about
// 2.78 and 1.39, while the slow one would take 50 and 100 from the opponent's 20.
TEST_F(HealthScriptTest, SpeedValueOfExactlyFiveUsesTheFastBranch) {
    openWithTrucks();
    float v = 5.0f / 3.6f;
    body(player).setVelocity({0, 0, v});
    // 5 / 3.6 has no exact float, so the speed read back may fall just short of 5. The loop raises
    // the velocity by the smallest possible float step until it no longer does.
    while (truck(player).speed() < 5.0f) {
        v = std::nextafter(v, 10.0f);
        body(player).setVelocity({0, 0, v});
    }
    // Stops the test if the steps jumped over 5, since a value above it would not test the
    // boundary.
    ASSERT_EQ(truck(player).speed(), 5.0f);
    hit(a, {0, 0, v}, {0, 0, -20});
    // Fast branch: from the player's own speed, not the opponent's 20.
    EXPECT_NEAR(health(a).currentHealth, 100.0f - 2.0f * v, 1e-4f);
    EXPECT_NEAR(health(player).currentHealth, 100.0f - v, 1e-4f);
}

TEST_F(HealthScriptTest, NoContactPointOrNoOpponentMeansNoDamage) {
    openWithTrucks();
    // A closing speed of 20 is far above the minimum of 5, so only the missing contact point can
    // explain that nothing is lost.
    auto c = collisionWith(a, {0, 0, -20});
    c.contacts.clear();
    truck(player).onCollisionEnter(c);
    EXPECT_EQ(health(a).currentHealth, 100.0f);
    // Runs past the one-second guard, so that a hit without damage can't be put down to a guard
    // left by the one before.
    run(1.1);
    auto* wall = scene().findByName("WallN");
    truck(player).onCollisionEnter(collisionWith(wall, {0, 0, -30}));
    EXPECT_EQ(health(player).currentHealth, 100.0f);
    // An opponent's own handler stops before the damage: opponents lose health only by the player's rule.
    run(1.1);
    truck(a).onCollisionEnter(collisionWith(player, {0, 0, -30}));
    EXPECT_EQ(health(a).currentHealth, 100.0f);
    EXPECT_EQ(health(player).currentHealth, 100.0f);
}

// Wrecked and waiting on the revive offer, the player's truck deals no more damage: opponents that
// ram the wreck cannot win the level for it.
TEST_F(HealthScriptTest, AWreckedPlayerHurtsNobody) {
    openWithTrucks(10.0f, 100.0f);
    hit(a, {0, 0, 0}, {6, 0, 0}); // standing, rammed: the player takes 30 and is wrecked, the opponent 15
    ASSERT_LE(health(player).currentHealth, 0.0f);
    EXPECT_NEAR(health(a).currentHealth, 85.0f, 1e-3f);
    run(1.1);
    hit(b, {0, 0, 0}, {-6, 0, 0});
    EXPECT_EQ(health(b).currentHealth, 100.0f);
    hit(a, {0, 0, 10}, {0, 0, 0});
    EXPECT_NEAR(health(a).currentHealth, 85.0f, 1e-3f);
}

// Both losses come from one callback, so the order in which the smoke comes on shows the order in
// which the damage was dealt.
TEST_F(HealthScriptTest, OpponentIsDamagedBeforeThePlayer) {
    // The player starts at 50 because a loss of 30 from full health would leave 70, above the 40
    // at which its smoke starts.
    openWithTrucks(50.0f, 100.0f);
    // The list is shared by the whole file and is not emptied by the fixture.
    smokeOrder.clear();
    for (auto* t : {player, a}) t->findDeep("Smoke")->addComponent<SmokeWitness>();
    hit(a, {0, 0, 30}, {0, 0, 0}); // opponent 100 - 60, player 50 - 30: both start smoking
    ASSERT_EQ(smokeOrder.size(), 2u);
    EXPECT_EQ(smokeOrder[0], "Enemy");
    EXPECT_EQ(smokeOrder[1], "Player");
}

// The guard is held on the player's side and covers hits with different opponents.
TEST_F(HealthScriptTest, OneSecondGuardCoversEveryTruckAndEveryEffect) {
    openWithTrucks();
    int crashes = truck(player).crashCount();
    hit(a, {0, 0, 10}, {0, 0, 0});
    EXPECT_EQ(truck(player).crashCount(), crashes + 1);
    EXPECT_TRUE(health(player).collisionGuarded());
    run(0.5);
    hit(b, {0, 0, 10}, {0, 0, 0}); // a third truck inside the same second: nothing at all
    EXPECT_EQ(health(b).currentHealth, 100.0f);
    EXPECT_NEAR(health(player).currentHealth, 90.0f, 1e-3f);
    EXPECT_EQ(truck(player).crashCount(), crashes + 1) << "no sparks or crash sound either";
    // Now 1.1 s after the first hit. The ignored hit at 0.5 s must not have restarted the guard,
    // or it would last until 1.5 s.
    run(0.6);
    EXPECT_FALSE(health(player).collisionGuarded());
    hit(b, {0, 0, 10}, {0, 0, 0});
    EXPECT_NEAR(health(b).currentHealth, 80.0f, 1e-3f);
}

TEST_F(HealthScriptTest, OpponentWrecksOnceBelowZeroAndIsRemoved) {
    openWithTrucks();
    auto& waves = session->waves();
    waves.start({3}, 1);
    auto& h = health(a);
    h.Damage(100.0f);
    EXPECT_EQ(waves.left(), 3) << "exactly zero is not a wreck";
    EXPECT_TRUE(shown(h.SmokeParticle));
    EXPECT_FLOAT_EQ(h.HealthBar->transform.localScale.z, 0.0f);
    h.Damage(1.0f);
    EXPECT_EQ(waves.left(), 2);
    EXPECT_FALSE(h.enabled());
    EXPECT_FALSE(truck(a).enabled());
    EXPECT_FALSE(a->getComponent<vehicle::DrivingAI>()->enabled());
    EXPECT_FALSE(a->getComponent<EnemyDamage>()->enabled());
    EXPECT_FALSE(shown(h.HealthBar));
    EXPECT_FALSE(shown(h.Wheel));
    EXPECT_FALSE(shown(h.NotDestroyedObjects));
    EXPECT_FALSE(shown(h.destroyedObjects));
    EXPECT_EQ(h.currentHealth, 0.0f) << "the wreck routine leaves it at 0";
    h.Damage(50.0f);
    EXPECT_EQ(waves.left(), 2) << "a wreck is counted once";
    run(0.35);
    EXPECT_TRUE(shown(h.destroyedObjects));
    run(3.0);
    EXPECT_FALSE(engine::alive(a));
    EXPECT_TRUE(engine::alive(b));
}

// Smoke starts at 50 health or less for an opponent and at 40 or less for the player. The pairs
// sit one point either side: 100 - 49 = 51 gives none, 100 - 50 = 50 does.
TEST_F(HealthScriptTest, SmokeThresholds) {
    struct Case {
        bool opponent;
        float damage;
        bool smoke;
    };
    const Case cases[] = {{true, 50.0f, true}, {true, 49.0f, false}, {false, 60.0f, true}, {false, 59.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opponent ? "opponent " : "player ") + std::to_string(c.damage));
        openWithTrucks();
        auto& h = health(c.opponent ? a : player);
        h.Damage(c.damage);
        EXPECT_EQ(shown(h.SmokeParticle), c.smoke);
    }
}

TEST_F(HealthScriptTest, PlayerWreckOffersTheReviveOnceAndARespawnedWreckFailsTheLevel) {
    engine::Prefs::setInt(Constant::ReviveOption, 1);
    openWithTrucks();
    truck(player).canControl = true; // in play
    auto& h = health(player);
    h.Damage(40.0f);
    EXPECT_NEAR(hud->HealthBar->getComponent<engine::Image>()->fillAmount, 0.6f, 1e-5f);
    h.Damage(70.0f);
    EXPECT_TRUE(shown(hud->reviveDialogue));
    EXPECT_FALSE(shown(h.NotDestroyedObjects));
    EXPECT_TRUE(truck(player).enabled()) << "the player's truck keeps its controller";
    EXPECT_FALSE(truck(player).canControl) << "but the wreck drives no more";
    run(0.4);
    EXPECT_TRUE(shown(h.destroyedObjects));
    run(3.0);
    EXPECT_TRUE(engine::alive(player)) << "the wreck stays in the arena";

    hud->reviveDialogue->setActive(false);
    glm::vec3 before = player->transform.position();
    h.reSpawnPlayerCar();
    EXPECT_EQ(h.currentHealth, 50.0f);
    EXPECT_TRUE(shown(h.NotDestroyedObjects));
    EXPECT_FALSE(shown(h.destroyedObjects));
    EXPECT_FALSE(shown(h.SmokeParticle));
    EXPECT_NEAR(player->transform.position().y, before.y + 3.0f, 1e-3f);
    EXPECT_NEAR(player->transform.up().y, 1.0f, 1e-5f);
    EXPECT_TRUE(truck(player).canControl) << "revived, it drives again";

    h.Damage(60.0f);
    EXPECT_FALSE(shown(hud->reviveDialogue)) << "no second revive offer";
    EXPECT_TRUE(hud->levelEnded());
    run(2.1);
    EXPECT_TRUE(shown(hud->LevelFail));
}

TEST_F(HealthScriptTest, FirstWreckOnAFreshInstallFailsTheLevel) {
    openWithTrucks();
    health(player).Damage(150.0f);
    EXPECT_FALSE(shown(hud->reviveDialogue));
    run(2.1);
    EXPECT_TRUE(shown(hud->LevelFail));
}

// No HUD exists here and the scene carries the home screen's name, so the wreck has to get through
// without anything to report to.
TEST_F(HealthScriptTest, OutsideTheArenaTheWreckRunsWithoutAHud) {
    openArena({}, false, Constant::HomeScreen);
    auto* t = spawnPlayer({0, 0.3f, 0});
    step(2);
    health(t).Damage(500.0f);
    run(3.4);
    EXPECT_FALSE(engine::alive(t)) << "in the main menu every wreck is removed";
}

// The gain is 30 percent of the current health, not 30 points: 50 becomes 65, 80 would become 104
// and stops at 100, and 0 stays 0.
TEST_F(HealthScriptTest, UpdateHealthAddsThirtyPercentCappedAtFull) {
    const std::pair<float, float> cases[] = {{80.0f, 100.0f}, {0.0f, 0.0f}, {50.0f, 65.0f}};
    for (auto [from, to] : cases) {
        SCOPED_TRACE(from);
        openWithTrucks();
        health(player).currentHealth = from;
        health(player).UpdateHealth();
        EXPECT_NEAR(health(player).currentHealth, to, 1e-4f);
    }
}

TEST_F(HealthScriptTest, RearViewToggleShowsTheBackCameraReportsEachSwitchAndBackTwiceRestoresIt) {
    openWithTrucks();
    auto& h = health(player);
    std::vector<bool> reported;
    h.rearViewChanged = [&reported](bool on) { reported.push_back(on); };
    h.OnBackCamera();
    EXPECT_TRUE(shown(h.BackCameraObject));
    EXPECT_TRUE(h.backCameraOn());
    h.OnBackCamera();
    EXPECT_FALSE(shown(h.BackCameraObject));
    EXPECT_FALSE(h.backCameraOn());
    // Comparing the whole list also proves that each press reported exactly once.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace game::testing
