#include "app/BotSkill.hpp"
#include "app/StuntDriver.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/CourseRun.hpp"
#include "game/level/LevelCompleteCheckPoint.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/TruckController.hpp"

#include "engine/platform/Application.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/GhostTruck.hpp"
#include "game/level/RunReplay.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "game/shell/LevelRequest.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using game::Constant;

namespace {

struct StuntRun : GameFixture {
    struct Result {
        bool finished = false, failed = false, stopped = false;
        float seconds = 0.0f, topSpeed = 0.0f;
        glm::vec3 stoppedAt{0.0f};
        // The course's clock and what it gave.
        float clock = 0.0f;
        game::Medal medal = game::Medal::None;
    };

    // Plays stunt course `level` with the bot until the finish line or the fall volume, then watches the
    // run-out for a few seconds.
    Result drive(int level, float takeOffBias = 0.5f, float pace = 1.0f) {
        game::LevelRequest::submit({game::PlayMode::Stunt, level});
        load("GamePlayStunt");
        Result r;
        auto* course = engine::findObjectOfType<game::StuntCourse>();
        auto* truck = engine::findWithTag("Player");
        if (!course || !truck) return r;
        auto* controller = truck->getComponent<vehicle::TruckController>();
        auto* fireworks = course->finish->getComponent<game::LevelCompleteCheckPoint>()->firWorks;
        app::StuntDriver driver;
        driver.takeOffBias = takeOffBias;
        driver.pace = pace;
        int playing = 0;
        for (int frame = 0; frame < 60 * 150 && !r.finished && !r.failed; ++frame) {
            driver.drive(*truck, *course);
            frames(1);
            if (controller->canControl) ++playing;
            r.finished = fireworks->activeSelf();
            r.failed = !r.finished && engine::findObjectOfType<game::GamePlayHud>() && engine::findObjectOfType<game::GamePlayHud>()->levelEnded();
        }
        r.seconds = float(playing) / 60.0f;
        r.topSpeed = driver.topSpeed();
        if (!r.finished) return r;
        frames(1);
        if (auto* run = engine::findObjectOfType<game::CourseRun>(); run && run->result()) {
            r.clock = run->result()->seconds;
            r.medal = run->result()->medal;
        }
        seconds(8.0f);
        r.stopped = controller->speed() < 1.0f && !engine::findObjectOfType<game::GamePlayHud>()->LevelFail->activeInHierarchy();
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

// The par times are what the bot does: gold for the expert, at least bronze for a player, on every
// course, with the truck a new player has.
TEST_F(StuntRun, TheExpertEarnsGoldAndAPlayerBronzeOnEveryCourse) {
    std::printf("course  expert        player        par gold / silver / bronze\n");
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("course " + std::to_string(level));
        Result r[2];
        const app::BotSkill skills[2] = {app::BotSkill::of(app::BotSkill::Level::Expert), app::BotSkill::of(app::BotSkill::Level::Player)};
        for (int i = 0; i < 2; ++i) {
            r[i] = drive(level, skills[i].takeOffBias, skills[i].stuntPace);
            EXPECT_TRUE(r[i].finished) << skills[i].name() << (r[i].failed ? " fell off" : " never reached the finish");
            TearDown();
            SetUp();
        }
        EXPECT_EQ(r[0].medal, game::Medal::Gold) << "expert in " << r[0].clock << " s";
        EXPECT_GE(r[1].medal, game::Medal::Bronze) << "player in " << r[1].clock << " s";
        std::string error;
        auto data = game::StuntCourseData::load(game::StuntCourseData::pathOf(level), error);
        ASSERT_TRUE(data) << error;
        std::printf("%6d  %5.2f %-6s  %5.2f %-6s  %5.2f / %5.2f / %5.2f\n", level, r[0].clock,
                    std::string(game::medalName(r[0].medal)).c_str(), r[1].clock, std::string(game::medalName(r[1].medal)).c_str(),
                    data->par.gold, data->par.silver, data->par.bronze);
    }
}

// The physics is the same for the same inputs: course 10 (three jumps, two turns, narrow bridges)
// driven by the bot and then by its recorded inputs alone crosses the line at the same step in the same
// pose, to the bit.
TEST_F(StuntRun, AReplayOfTheRecordedInputsCrossesTheLineInTheSamePoseToTheBit) {
    Result first = drive(10);
    ASSERT_TRUE(first.finished);
    auto* run = engine::findObjectOfType<game::CourseRun>();
    ASSERT_TRUE(run && run->finished());
    const std::shared_ptr<const game::GhostRun> recorded = run->recording();
    ASSERT_GT(recorded->steps.size(), 500u);
    TearDown();
    SetUp();

    game::LevelRequest::submit({game::PlayMode::Stunt, 10});
    load("GamePlayStunt");
    auto* controller = engine::findWithTag("Player")->getComponent<vehicle::TruckController>();
    size_t next = 0;
    controller->replayStep = [&]() -> std::optional<vehicle::TruckController::StepInputs> {
        if (next >= recorded->steps.size()) return vehicle::TruckController::StepInputs{};
        const auto& s = recorded->steps[next++];
        return vehicle::TruckController::StepInputs{s.gas, s.brake, s.steer, s.handbrake, s.reverse, s.flipped};
    };
    auto* replay = engine::findObjectOfType<game::CourseRun>();
    for (int frame = 0; frame < 60 * 60 && !replay->finished(); ++frame) frames(1);
    ASSERT_TRUE(replay->finished());
    const auto& again = *replay->recording();
    EXPECT_EQ(again.steps.size(), recorded->steps.size());
    EXPECT_EQ(std::memcmp(&again.finishPosition, &recorded->finishPosition, sizeof(glm::vec3)), 0)
        << again.finishPosition.x << " " << again.finishPosition.z << " against " << recorded->finishPosition.x << " "
        << recorded->finishPosition.z;
    EXPECT_EQ(std::memcmp(&again.finishRotation, &recorded->finishRotation, sizeof(glm::quat)), 0);
    EXPECT_EQ(replay->result()->seconds, first.clock);
}

// The best run is kept in the data folder and drives beside the next run as a ghost, pose for pose at
// each step; a damaged ghost file is left unused with a message naming it, and the course plays on.
TEST_F(StuntRun, TheBestRunComesBackAsAGhostAndADamagedGhostFileIsRefused) {
    const auto dir = std::filesystem::temp_directory_path() / ("stunt-ghost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::setDataDir(dir.string());
    ASSERT_TRUE(drive(2).finished);
    const auto best = engine::findObjectOfType<game::CourseRun>()->recording();
    ASSERT_TRUE(std::filesystem::exists(game::GhostRun::pathOf(2)));
    TearDown();
    SetUp();
    engine::Application::setDataDir(dir.string());

    game::LevelRequest::submit({game::PlayMode::Stunt, 2});
    load("GamePlayStunt");
    frames(1);
    auto* run = engine::findObjectOfType<game::CourseRun>();
    ASSERT_TRUE(run->ghost());
    EXPECT_EQ(run->ghostRefusal(), "");
    seconds(8.0f);
    ASSERT_GT(run->steps(), 100u);
    EXPECT_EQ(run->ghost()->transform().position(), best->steps[run->steps()].position);
    TearDown();
    SetUp();
    engine::Application::setDataDir(dir.string());

    {
        std::fstream f(game::GhostRun::pathOf(2), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(20); // the first step's gas
        f.write("\xff\xff\xff\xff", 4); // a gas of NaN
    }
    game::LevelRequest::submit({game::PlayMode::Stunt, 2});
    load("GamePlayStunt");
    frames(1);
    run = engine::findObjectOfType<game::CourseRun>();
    EXPECT_FALSE(run->ghost());
    std::printf("%s\n", run->ghostRefusal().c_str());
    EXPECT_NE(run->ghostRefusal().find("course02.ghost: gas "), std::string::npos) << run->ghostRefusal();
    EXPECT_NE(run->ghostRefusal().find("nan is out of range at byte 20; racing without a ghost"), std::string::npos) << run->ghostRefusal();
    engine::Application::setDataDir("");
    std::filesystem::remove_all(dir);
}

// REPLAY on the finish dialog plays the run just driven: the dialog, the controls and the truck make
// way for a truck on the recorded poses, seen by turns from behind and from beside the track, until it
// is over the line; then everything is as it was.
TEST_F(StuntRun, ReplayPlaysTheRunFromTheChaseAndATracksideCamera) {
    ASSERT_TRUE(drive(3).finished);
    auto* hud = engine::findObjectOfType<game::GamePlayHud>();
    auto* run = engine::findObjectOfType<game::CourseRun>();
    auto* replay = engine::findObjectOfType<game::RunReplay>();
    auto* player = engine::findWithTag("Player");
    auto* chase = engine::Camera::main()->gameObject().getComponent<vehicle::ChaseCamera>();
    ASSERT_TRUE(hud->LevelComplete->activeSelf());
    auto* button = hud->LevelComplete->find("Panel/ReplayRun")->getComponent<engine::Button>();
    ASSERT_TRUE(button->click());
    frames(1);
    ASSERT_TRUE(replay->playing());
    EXPECT_FALSE(hud->LevelComplete->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    auto* truck = engine::findObjectOfType<game::GhostTruck>();
    ASSERT_TRUE(truck && truck->gameObject().name == "ReplayTruck");
    EXPECT_EQ(chase->target, &truck->gameObject());
    const auto& poses = run->recording()->steps;
    bool sawTrackside = false, sawChase = false;
    for (int frame = 0; frame < 60 * 30 && replay->playing(); ++frame) {
        frames(1);
        if (!replay->playing()) break;
        sawTrackside |= replay->trackside();
        sawChase |= !replay->trackside();
        if (replay->trackside()) {
            // The trackside camera looks at the truck.
            glm::vec3 to = glm::normalize(truck->transform().position() - chase->transform().position());
            EXPECT_GT(glm::dot(to, chase->transform().forward()), 0.98f);
        }
        float nearest = glm::distance(run->recording()->finishPosition, truck->transform().position());
        for (const auto& p : poses) nearest = std::min(nearest, glm::distance(p.position, truck->transform().position()));
        ASSERT_LT(nearest, 1e-3f) << "the replay truck is off the recorded run";
    }
    EXPECT_FALSE(replay->playing()) << "never ended";
    EXPECT_TRUE(sawChase && sawTrackside);
    EXPECT_TRUE(hud->LevelComplete->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(chase->target, player);
    EXPECT_TRUE(chase->enabled());
}

// A player who keeps full gas over the line of the straight first course still comes to a stop on the
// run-out, on the deck, short of its tyre wall.
TEST_F(StuntRun, FullGasOverTheLineStillStopsOnTheRunOut) {
    game::LevelRequest::submit({game::PlayMode::Stunt, 1});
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
    EXPECT_FALSE(engine::findObjectOfType<game::GamePlayHud>()->LevelFail->activeInHierarchy());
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
