#include "app/StuntDriver.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelCompleteCheckPoint.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>
#include <cstdio>

using game::Constant;

namespace {

struct StuntRun : GameFixture {
    struct Result {
        bool finished = false, failed = false, stopped = false;
        float seconds = 0.0f, topSpeed = 0.0f;
        glm::vec3 stoppedAt{0.0f};
    };

    // Plays stunt course `level` with the bot until the finish line or the fall volume, then watches the
    // run-out for a few seconds.
    Result drive(int level, float takeOffBias = 0.5f) {
        Constant::ModSelection = Constant::EpisodeStunt;
        Constant::Selected_Level = level;
        load("GamePlayStunt");
        Result r;
        auto* course = engine::findObjectOfType<game::StuntCourse>();
        auto* truck = engine::findWithTag("Player");
        if (!course || !truck) return r;
        auto* controller = truck->getComponent<vehicle::TruckController>();
        auto* fireworks = course->finish->getComponent<game::LevelCompleteCheckPoint>()->firWorks;
        app::StuntDriver driver;
        driver.takeOffBias = takeOffBias;
        int playing = 0;
        for (int frame = 0; frame < 60 * 150 && !r.finished && !r.failed; ++frame) {
            driver.drive(*truck, *course);
            frames(1);
            if (controller->canControl) ++playing;
            r.finished = fireworks->activeSelf();
            r.failed = !r.finished && game::GamePlayHud::gph && game::GamePlayHud::gph->levelEnded();
        }
        r.seconds = float(playing) / 60.0f;
        r.topSpeed = driver.topSpeed();
        if (!r.finished) return r;
        seconds(8.0f);
        r.stopped = controller->speed() < 1.0f && !game::GamePlayHud::gph->LevelFail->activeInHierarchy();
        r.stoppedAt = truck->transform.position();
        return r;
    }
};

// Every course of the grid, driven by the bot as a player would: to the finish line, then to a stop on
// the run-out (not off its end).
TEST_F(StuntRun, TheBotDrivesEveryCourseToItsFinishAndStopsOnTheRunOut) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("course " + std::to_string(level));
        Result r = drive(level);
        EXPECT_TRUE(r.finished) << (r.failed ? "fell off" : "never reached the finish");
        EXPECT_TRUE(r.stopped) << "still moving or fallen after the finish, at " << r.stoppedAt.x << ", " << r.stoppedAt.y << ", "
                               << r.stoppedAt.z;
        std::printf("course %2d: finish in %5.1f s, top speed %5.1f km/h\n", level, r.seconds, r.topSpeed);
        TearDown();
        SetUp();
    }
}

// A player who keeps full gas over the line of the straight first course still comes to a stop on the
// run-out, on the deck, short of its tyre wall.
TEST_F(StuntRun, FullGasOverTheLineStillStopsOnTheRunOut) {
    Constant::ModSelection = Constant::EpisodeStunt;
    Constant::Selected_Level = 1;
    load("GamePlayStunt");
    auto* course = engine::findObjectOfType<game::StuntCourse>();
    auto* truck = engine::findWithTag("Player");
    ASSERT_TRUE(course && truck);
    auto* controller = truck->getComponent<vehicle::TruckController>();
    controller->externalController = true;
    auto* fireworks = course->finish->getComponent<game::LevelCompleteCheckPoint>()->firWorks;
    float fastest = 0.0f;
    for (int frame = 0; frame < 60 * 60 && !fireworks->activeSelf(); ++frame) {
        controller->gasInput = 1.0f;
        frames(1);
        fastest = std::max(fastest, controller->speed());
    }
    ASSERT_TRUE(fireworks->activeSelf());
    seconds(10.0f);
    const glm::vec3 end = course->drivingPlan.back().at, at = truck->transform.position();
    EXPECT_LT(controller->speed(), 1.0f) << "crossed the line at " << fastest << " km/h";
    EXPECT_GT(at.y, end.y - 0.5f) << "fell off";
    EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(end.x, end.z)), 3.0f) << "reached the tyre wall";
    EXPECT_FALSE(game::GamePlayHud::gph->LevelFail->activeInHierarchy());
}

// A player need not hit a jump's speed exactly: near either end of each take-off window the truck still
// clears the gap and lands on its deck.
TEST_F(StuntRun, JumpsWorkAcrossTheirTakeOffWindows) {
    for (float bias : {0.1f, 0.9f})
        for (int level = 2; level <= 10; ++level) {
            SCOPED_TRACE("course " + std::to_string(level) + " at " + std::to_string(bias) + " of the window");
            Result r = drive(level, bias);
            EXPECT_TRUE(r.finished) << (r.failed ? "fell off" : "never reached the finish");
            TearDown();
            SetUp();
        }
}

} // namespace
