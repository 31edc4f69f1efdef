#include "../hud/HudFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Animation.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/level/FreeModeScript.hpp"
#include "game/level/GarageDoor.hpp"
#include "game/level/LevelCompleteCheckPoint.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/level/PlayerSpawner.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/ShadowControler.hpp"
#include "vehicle/TruckController.hpp"

namespace game::testing {
namespace {

// The box is 1 thick and centred at -0.5, so its top face lies at y = 0 and heights in the tests
// read as heights above the floor.
engine::GameObject* floorIn(engine::Scene& s) {
    auto* floor = s.createObject("Floor");
    auto* box = floor->addComponent<engine::BoxCollider>();
    box->setSize({200, 1, 200});
    box->setCenter({0, -0.5f, 0});
    return floor;
}

// A sensor that drops through a volume, like the player truck's "PlayerCheck" sphere.
engine::GameObject* droppingSensor(engine::Scene& s, const std::string& tag, glm::vec3 from) {
    // The tag goes on the trigger child and not on the falling body, so a volume can recognise the
    // faller only through the sensor that enters it.
    auto* body = s.createObject("Dropping");
    body->transform.localPosition = from;
    body->addComponent<engine::Rigidbody>()->setMass(1.0f);
    body->addComponent<engine::SphereCollider>();
    auto* sensor = s.createObject(tag, body);
    sensor->tag = tag;
    sensor->addComponent<engine::SphereCollider>()->setTrigger(true);
    return body;
}

using Volumes = HudFixture;

TEST_F(Volumes, FallAndFinishVolumesReactToThePlayersSensorOnly) {
    struct Case {
        const char* volumeTag;
        const char* sensorTag;
        bool completes, fails;
    };
    const Case cases[] = {{"Fall", "PlayerCheck", false, true},
                          {"Finish", "PlayerCheck", true, false},
                          {"Fall", "Player", false, false},
                          {"Finish", "Enemy", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.volumeTag) + " / " + c.sensorTag);
        engine::GameObject* fireworks = nullptr;
        openLevel(PlayMode::Stunt, 1, [&](engine::Scene& s) {
            auto* volume = s.createObject("Volume");
            volume->tag = c.volumeTag;
            auto* box = volume->addComponent<engine::BoxCollider>();
            box->setSize({10, 2, 10});
            box->setTrigger(true);
            fireworks = s.createObject("firWorks");
            fireworks->setActive(false);
            volume->addComponent<LevelCompleteCheckPoint>()->firWorks = fireworks;
            droppingSensor(s, c.sensorTag, {0, 4, 0});
        });
        run(2.0);
        EXPECT_EQ(hud->levelEnded(), c.completes || c.fails);
        EXPECT_EQ(shown(fireworks), c.completes);
        EXPECT_EQ(engine::Log::contains("Level Completed"), c.completes);
        run(3.5);
        EXPECT_EQ(shown(hud->LevelComplete), c.completes);
        EXPECT_EQ(shown(hud->LevelFail), c.fails);
        TearDown();
        SetUp();
    }
}

using Spawner = SceneFixture;

TEST_F(Spawner, SpawnsTheSeatsTruckAtItsPoint) {
    struct Case {
        int seat;
        int expected;
    };
    for (auto c : {Case{0, 0}, Case{3, 3}, Case{9, 0}, Case{-2, 0}}) {
        PlayerSpawner* spawner = nullptr;
        open([&](engine::Scene& s) {
            spawner = s.createObject("PlayerSpawner")->addComponent<PlayerSpawner>();
            spawner->seat.truck = c.seat;
            for (int i = 0; i < 5; ++i) {
                spawner->_player_cars.push_back({"Truck" + std::to_string(i), [](engine::GameObject& r) { r.tag = "Player"; }});
                spawner->_spawnPos.push_back({glm::vec3(float(i) * 10.0f, 0, 0), glm::quat(1, 0, 0, 0)});
            }
        });
        ASSERT_NE(spawner->spawned(), nullptr);
        EXPECT_EQ(spawner->spawned()->name, "Truck" + std::to_string(c.expected)) << "seat " << c.seat;
        EXPECT_FLOAT_EQ(spawner->spawned()->transform.position().x, float(c.expected) * 10.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneFixture, TheShadowFollowsTheWheelEveryFourthFrame) {
    engine::GameObject* truck = nullptr;
    open([&](engine::Scene& s) {
        floorIn(s);
        truck = s.instantiate(LevelTrucks::player(0), {0, 1.5f, 0});
    });
    auto* shadow = truck->find("Shadow");
    auto* control = truck->getComponent<ShadowControler>();
    ASSERT_TRUE(shadow && control);
    run(2.0);
    EXPECT_TRUE(shown(shadow)) << "standing on the floor";
    // Lift the truck off the ground just after a decision frame: nothing changes until the next one.
    while (engine::Time::frameCount() % 4 != 0) step(1);
    // The loop stops on a multiple of 4 and this step moves on to remainder 1. The three single
    // steps below therefore land on remainders 2, 3 and 0, and only the last may hide the shadow.
    step(1);
    truck->transform.setPosition({0, 30, 0});
    // Without leftover speed the truck barely falls in the next three frames, so it is still far
    // from the ground at the deciding one.
    truck->getComponent<engine::Rigidbody>()->setVelocity({0, 0, 0});
    step(1);
    EXPECT_TRUE(shown(shadow));
    step(1);
    EXPECT_TRUE(shown(shadow));
    step(1);
    EXPECT_EQ(engine::Time::frameCount() % 4, 0);
    EXPECT_FALSE(shown(shadow)) << "gone within four frames of leaving the ground";
}

TEST_F(SceneFixture, ThePlayersRadarMakesWayForTheRearView) {
    engine::GameObject* truck = nullptr;
    open([&](engine::Scene& s) {
        floorIn(s);
        truck = s.instantiate(LevelTrucks::player(0), {0, 1.5f, 0});
    });
    step(1);
    auto* radar = truck->getComponent<RadarSystem>();
    auto* health = truck->getComponent<HealthScript>();
    ASSERT_TRUE(radar && health);
    ASSERT_TRUE(radar->enabled());
    // The same call turns the rear view on and off, so calling it twice tests the radar's change
    // in both directions.
    health->OnBackCamera();
    EXPECT_FALSE(radar->enabled()) << "rear view on";
    health->OnBackCamera();
    EXPECT_TRUE(radar->enabled()) << "rear view off again";
}

TEST_F(SceneFixture, TheGarageDoorRollsUpAndStaysOpenUntilItsTruckIsOut) {
    GarageDoor* door = nullptr;
    engine::GameObject* shutter = nullptr;
    engine::GameObject* truck = nullptr;
    open([&](engine::Scene& s) {
        auto* frame = s.createObject("GarageDoorFrame");
        shutter = s.createObject("Door", frame);
        auto* collider = shutter->addComponent<engine::BoxCollider>();
        auto* anim = frame->addComponent<engine::Animation>();
        GarageDoor::addClips(*anim, "Door", 5.0f);
        door = frame->addComponent<GarageDoor>();
        door->animation = anim;
        door->doorCollider = collider;
        // The door starts switched off. Each cycle names the truck to wait for and then enables
        // the door, which starts the roll.
        door->setEnabled(false);
        truck = s.createObject("Truck");
    });
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The truck starts each cycle inside, at positive z, and leaves towards negative z, past
        // kClearance. The second cycle proves that the door works again after switching itself
        // off.
        truck->transform.localPosition = {0, 0, 7};
        door->leaving = truck;
        door->setEnabled(true);
        run(GarageDoor::kRollSeconds + 0.2);
        // Rolled into a coil at the top of the opening: it never rises past its frame.
        EXPECT_LT(shutter->transform.localScale.y, 0.1f) << "cycle " << cycle;
        // The shutter is 5 high and centred on its origin, so its top edge is y plus 2.5 times the
        // scale. Closed, that is 2.5 + 2.5 = 5; at scale 0.05 the centre may sit no higher than
        // 4.875.
        EXPECT_LE(shutter->transform.localPosition.y + shutter->transform.localScale.y * 2.5f, 5.0f + 1e-3f);
        EXPECT_FALSE(door->doorCollider->enabled()) << "trucks pass while it is open";
        run(GarageDoor::kOpenSeconds + 5.0);
        EXPECT_TRUE(door->isOpen()) << "the truck is still inside: the door waits";
        EXPECT_FALSE(door->doorCollider->enabled());
        truck->transform.localPosition = {0, 0, -GarageDoor::kClearance - 1.0f};
        run(GarageDoor::kRollSeconds + 0.2);
        EXPECT_NEAR(shutter->transform.localPosition.y, 2.5f, 1e-3f);
        EXPECT_NEAR(shutter->transform.localScale.y, 1.0f, 1e-3f);
        EXPECT_FALSE(door->enabled()) << "it switches itself off, ready for the next wave";
        EXPECT_TRUE(door->doorCollider->enabled());
    }
}

TEST_F(SceneFixture, TheGarageDoorNeverShutsInATruckThatDroveInWhileItWasOpen) {
    GarageDoor* door = nullptr;
    engine::GameObject* intro = nullptr;
    engine::GameObject* player = nullptr;
    open([&](engine::Scene& s) {
        auto* frame = s.createObject("GarageDoorFrame");
        auto* anim = frame->addComponent<engine::Animation>();
        GarageDoor::addClips(*anim, "Door", 5.0f);
        door = frame->addComponent<GarageDoor>();
        door->animation = anim;
        door->doorCollider = s.createObject("Door", frame)->addComponent<engine::BoxCollider>();
        door->setEnabled(false);
        intro = s.createObject("IntroTruck");
        player = s.createObject("PlayerTruck");
        // This component sets the player's truck apart from the intro truck. The door is never
        // given the player's truck through leaving, so it has to notice it by other means.
        player->addComponent<vehicle::TruckController>();
    });
    const glm::vec3 inside{0, 0, 3}, outside{0, 0, -GarageDoor::kClearance - 1.0f};
    // The player's truck goes in while the door is up, or under it while it rolls down.
    const struct {
        const char* when;
        double after;
    } cases[] = {{"while open", GarageDoor::kRollSeconds * 0.5}, {"while closing", GarageDoor::kRollSeconds + GarageDoor::kOpenSeconds + 0.3}};
    for (const auto& c : cases) {
        intro->transform.localPosition = {0, 0, 7};
        player->transform.localPosition = outside;
        door->leaving = intro;
        door->setEnabled(true);
        run(GarageDoor::kRollSeconds * 0.5);
        intro->transform.localPosition = outside;
        // The delay counts from enabling the door, and half a roll has already passed. The first
        // case has 0 left to wait, so the player enters just as the intro truck leaves; the second
        // waits until 0.3 s after the opening roll and the open time together.
        run(c.after - GarageDoor::kRollSeconds * 0.5);
        player->transform.localPosition = inside;
        // Leaves time for a closing roll, a reopening and another open spell, so a door that would
        // still shut on the player has had its chance.
        run(3 * GarageDoor::kRollSeconds + GarageDoor::kOpenSeconds + 5.0);
        EXPECT_TRUE(door->isOpen()) << c.when << ": shut in, the player's truck never reaches the wave";
        EXPECT_FALSE(door->doorCollider->enabled()) << c.when;
        player->transform.localPosition = outside;
        run(3 * GarageDoor::kRollSeconds + GarageDoor::kOpenSeconds);
        EXPECT_FALSE(door->isOpen()) << c.when;
        EXPECT_TRUE(door->doorCollider->enabled()) << c.when;
    }
}

using FreeMode = HudFixture;

TEST_F(FreeMode, WavesCycleAndOpponentsComeFromTheTemplatesInTurn) {
    FreeModeScript* free = nullptr;
    std::vector<std::string> spawned;
    openLevel(PlayMode::Free, 0, [&](engine::Scene& s) {
        free = s.createObject("FreeMode")->addComponent<FreeModeScript>();
        free->WaveTask = {1, 1, 1, 1, 1};
        for (int i = 0; i < 8; ++i)
            free->EnemyCars.push_back({"Opponent" + std::to_string(i), [&spawned, i](engine::GameObject& r) {
                                           r.tag = "Enemy";
                                           spawned.push_back(std::to_string(i));
                                       }});
        free->EnemyCarPos = {{-5, 0, 0}, {5, 0, 0}};
        for (int k = 0; k < 4; ++k) {
            auto* set = s.createObject("FreeIntro" + std::to_string(k + 1));
            set->setActive(false);
            free->CarAnimation.push_back(set);
        }
    });
    step(1);
    std::vector<int> indices;
    for (int wave = 0; wave < 6; ++wave) {
        session->waves().opponentWrecked();
        step(2);
        indices.push_back(free->waveIndex());
        run(14.5);
    }
    // From index 0 the waves run 1, 2, 3, 4 and (after a frame that refills the waves) 1 again: the
    // sixth wave uses index 1.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(spawned, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "0", "1", "2", "3"}))
        << "the fifth pair starts again from template 0";
    EXPECT_FALSE(hud->levelEnded()) << "free play never ends a level";
}

} // namespace
} // namespace game::testing
