#include "../hud/HudFixture.hpp"

#include "game/level/LevelBaseTask.hpp"
#include "game/vehicles/HealthScript.hpp"

namespace game::testing {
namespace {

// An arena level reduced to its wave controller: plain opponents (a wreck is the count going down, as
// the health component does it), intro sets whose truck carries a HealthScript, and a player truck.
class Waves : public HudFixture {
protected:
    void openWaves(int level, int waves, std::vector<int> tasks, int first, int wave2, int wave3) {
        openLevel(PlayMode::Arena, level, [=, this](engine::Scene& s) {
            auto* root = s.createObject("ArenaLevel");
            controller = root->addComponent<LevelBaseTask>();
            controller->EnemyWaves = waves;
            controller->WaveTask = tasks;
            auto trucks = [&](const char* name, int n) {
                std::vector<engine::GameObject*> out;
                for (int i = 0; i < n; ++i) {
                    auto* t = s.createObject(name + std::to_string(i + 1), root);
                    t->tag = "Enemy";
                    t->setActive(false);
                    out.push_back(t);
                }
                return out;
            };
            controller->EnemyObject = trucks("Enemy", first);
            // As the arena scene wires it: the HUD's opening releases the first wave.
            hud->levelStart.releaseFirstWave = [c = controller] { c->EnableAllInitailEnemies(); };
            controller->carsWave2 = trucks("Wave2Enemy", wave2);
            controller->carsWave3 = trucks("Wave3Enemy", wave3);
            for (int k = 1; k < waves; ++k) {
                auto* set = s.createObject("Intro" + std::to_string(k), root);
                auto* truck = s.createObject("IntroTruck", set);
                truck->tag = "Enemy";
                truck->addComponent<HealthScript>()->setEnabled(false);
                s.createObject("IntroLights", set);
                set->setActive(false);
                controller->CarAnimation.push_back(set);
            }
            garage = s.createObject("GarageCamera");
            garage->setActive(false);
            controller->GarageCamera = garage;
            auto* player = s.createObject("PlayerTruck");
            player->tag = "Player";
            playerHealth = player->addComponent<HealthScript>();
            playerHealth->startingHealth = 100.0f;
        });
        step(1);
    }
    void wreck(int n) {
        for (int i = 0; i < n; ++i) session->waves().opponentWrecked();
    }
    int left() const { return session->waves().left(); }
    static bool allShown(const std::vector<engine::GameObject*>& v) {
        return std::all_of(v.begin(), v.end(), [](auto* o) { return o->activeInHierarchy(); });
    }
    static bool noneShown(const std::vector<engine::GameObject*>& v) {
        return std::none_of(v.begin(), v.end(), [](auto* o) { return o->activeInHierarchy(); });
    }
    LevelBaseTask* controller = nullptr;
    engine::GameObject* garage = nullptr;
    HealthScript* playerHealth = nullptr;
};

TEST_F(Waves, AOneWaveLevelCompletesWithoutAnIntro) {
    openWaves(1, 1, {2}, 2, 0, 0);
    EXPECT_EQ(left(), 2);
    EXPECT_TRUE(allShown(controller->EnemyObject)) << "the HUD brings the first wave on at its start";
    wreck(2);
    step(2);
    EXPECT_TRUE(controller->levelCompleteStarted());
    EXPECT_TRUE(hud->levelEnded());
    run(3.1);
    EXPECT_FALSE(shown(garage));
    EXPECT_TRUE(shown(hud->LevelComplete));
}

TEST_F(Waves, ALateLevelWithTwoWavesBringsItsLastWaveSet) {
    openWaves(8, 2, {3, 3}, 3, 0, 2);
    wreck(3);
    step(1);
    EXPECT_EQ(left(), 3) << "the next wave's count holds from the first frame of the intro";
    run(1.1);
    EXPECT_FALSE(shown(&hud->gameObject())) << "the HUD gives way to the garage camera";
    EXPECT_TRUE(shown(garage));
    EXPECT_TRUE(shown(controller->CarAnimation[0]));
    auto* introTruck = controller->CarAnimation[0]->children()[0]->getComponent<HealthScript>();
    EXPECT_FALSE(introTruck->enabled());
    run(6.0);
    EXPECT_TRUE(shown(&hud->gameObject()));
    EXPECT_FALSE(shown(garage));
    EXPECT_TRUE(introTruck->enabled()) << "the intro truck becomes a live opponent";
    EXPECT_FALSE(shown(controller->CarAnimation[0]->children()[1]));
    EXPECT_TRUE(allShown(controller->carsWave3));
    EXPECT_FALSE(hud->levelEnded());
    wreck(3);
    step(2);
    EXPECT_TRUE(hud->levelEnded());
}

TEST_F(Waves, AnEarlyLevelSendsItsSecondWaveToEveryLaterWave) {
    openWaves(3, 3, {2, 2, 1}, 2, 2, 0);
    wreck(3); // one extra wreck takes the count below zero; the next wave still asks its full size
    step(1);
    EXPECT_EQ(left(), 2);
    run(7.5);
    EXPECT_TRUE(allShown(controller->carsWave2));
    wreck(2);
    run(7.5);
    EXPECT_EQ(controller->wave(), 2);
    EXPECT_EQ(left(), 1);
    EXPECT_TRUE(allShown(controller->carsWave2));
    EXPECT_TRUE(controller->CarAnimation[1]->children()[0]->getComponent<HealthScript>()->enabled());
}

TEST_F(Waves, TheIntroTopsUpThePlayerByAQuarterNeverPastFullHealth) {
    // The quarter is taken of the current health: 60 becomes 75 and 80 becomes exactly 100, while
    // 90 would give 112.5 and is held at 100.
    for (auto [before, after] : {std::pair{60.0f, 75.0f}, {80.0f, 100.0f}, {90.0f, 100.0f}}) {
        openWaves(2, 2, {1, 1}, 1, 1, 0);
        run(2.1); // the controller finds the player two seconds after it starts
        // Set after the wait and before the wreck, so the intro's top-up works on this value.
        playerHealth->currentHealth = before;
        wreck(1);
        run(1.2);
        EXPECT_FLOAT_EQ(playerHealth->currentHealth, after);
        auto* bar = hud->HealthBar->getComponent<engine::Image>();
        EXPECT_FLOAT_EQ(bar->fillAmount, after / 100.0f) << "the bar shows the top-up at once";
        TearDown();
        SetUp();
    }
}

TEST_F(Waves, ALevelThatEndsDuringAGarageIntroStillEnds) {
    // Failing while the HUD is away for the intro: the failed dialog is there when it comes back.
    openWaves(4, 2, {1, 1}, 1, 1, 0);
    wreck(1);
    run(1.5);
    // Confirms that the HUD really is away, because otherwise the failure would not fall within
    // the intro.
    ASSERT_FALSE(shown(&hud->gameObject()));
    hud->ShowFailedDialog();
    run(6.0);
    EXPECT_TRUE(shown(hud->LevelFail));
    // Winning during the last intro (survivors counted for the last wave) completes the level.
    TearDown();
    SetUp();
    // Three trucks against a first task of two leave one survivor, which counts for the second
    // wave although that wave brings no trucks of its own.
    openWaves(4, 2, {2, 1}, 3, 0, 0);
    wreck(2);
    run(1.5);
    ASSERT_FALSE(shown(&hud->gameObject()));
    // Takes the last wave's count from 1 to 0 while the intro is still playing.
    wreck(1);
    run(6.0);
    EXPECT_TRUE(shown(hud->LevelComplete));
    // The preferences were cleared by SetUp, so the sum comes from this win alone.
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 2000);
}

TEST_F(Waves, ALostLevelBringsNoFurtherWaves) {
    openWaves(4, 2, {1, 1}, 1, 1, 0);
    hud->ShowFailedDialog();
    wreck(1);
    run(3.0);
    EXPECT_EQ(controller->wave(), 0);
    EXPECT_FALSE(shown(garage));
    EXPECT_TRUE(shown(hud->LevelFail));
}

} // namespace
} // namespace game::testing
