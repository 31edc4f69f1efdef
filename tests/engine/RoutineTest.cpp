#include "EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

#include <string>
#include <vector>

namespace {

struct Host : engine::Component {
    std::vector<std::string> log;
    engine::Routine Waits() {
        log.push_back("begin");
        co_await engine::seconds(1.0);
        log.push_back("after game second");
        co_await engine::realSeconds(0.5);
        log.push_back("after real half second");
        co_await engine::nextFrame();
        log.push_back("next frame");
        co_await engine::endOfFrame();
        log.push_back("end of frame");
    }
    engine::Routine Child() {
        co_await engine::nextFrame();
        log.push_back("child");
    }
    engine::Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
    engine::Routine Forever() {
        for (;;) {
            co_await engine::nextFrame();
            log.push_back("tick");
        }
    }
    engine::Routine Named(std::string name) {
        for (;;) {
            co_await engine::nextFrame();
            log.push_back(name);
        }
    }
    engine::Routine FrameEnds() {
        for (;;) {
            co_await engine::endOfFrame();
            log.push_back("end");
            co_await engine::nextFrame();
        }
    }
    engine::Routine Sleeper() {
        co_await engine::seconds(100.0);
        log.push_back("woke");
    }
    // On its first step stops `victim` and starts another routine.
    int victim = 0;
    engine::Routine Meddler() {
        co_await engine::nextFrame();
        log.push_back("meddler");
        stopRoutine(victim);
        startRoutine(Named("newcomer"));
        for (;;) co_await engine::nextFrame();
    }
};

struct Routines : EngineFixture {
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = scene().createObject("Host")->addComponent<Host>();
        frames(1);
    }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenFollowGameAndRealTime) {
    host->startRoutine(host->Waits());
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
    frames(59);
    EXPECT_EQ(host->log.size(), 1u);
    frames(2);
    EXPECT_EQ(host->log.back(), "after game second");
    frames(31);
    EXPECT_EQ(host->log.back(), "after real half second");
    frames(1);
    EXPECT_EQ(host->log.back(), "end of frame"); // next frame, then the end of that same frame
    EXPECT_EQ(host->runningRoutines(), 0u);
}

// The after-frame pass skips a component whose routines all wait for time; beside a sleeping one, a
// routine waiting for the end of the frame is still resumed at the end of every frame.
TEST_F(Routines, TheEndOfEachFrameResumesWhatWaitsForItBesideASleeper) {
    host->startRoutine(host->Sleeper());
    host->startRoutine(host->FrameEnds());
    frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"end", "end", "end"}));
    EXPECT_EQ(host->runningRoutines(), 2u);
}

TEST_F(Routines, GameSecondsStretchWithTheTimeScaleButRealSecondsDoNot) {
    engine::Time::setTimeScale(0.5f);
    host->startRoutine(host->Waits());
    frames(100);
    EXPECT_EQ(host->log.size(), 1u);
    frames(25); // 1/60 + 125/120 game seconds have now passed
    ASSERT_EQ(host->log.size(), 2u);
    EXPECT_EQ(host->log.back(), "after game second");
    frames(20); // real time is not stretched: the half second is over after 30 frames, not 60
    EXPECT_EQ(host->log.size(), 2u);
    frames(12);
    EXPECT_EQ(host->log.size(), 5u);
}

TEST_F(Routines, AwaitedChildRunsBeforeItsParentContinues) {
    host->startRoutine(host->Parent());
    frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "parent after child"}));
}

TEST_F(Routines, HidingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
    host->startRoutine(host->Forever());
    host->setEnabled(false);
    frames(3);
    EXPECT_EQ(host->log.size(), 3u);
    host->gameObject().setActive(false);
    frames(3);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(host->runningRoutines(), 0u);
}

TEST_F(Routines, DestroyingTheComponentStopsItsRoutines) {
    host->startRoutine(host->Forever());
    frames(1);
    engine::destroy(host);
    frames(1);
    size_t n = host->log.size();
    frames(3);
    EXPECT_EQ(host->log.size(), n);
}

// One pass steps the routines that were running when it began, in the order they started: one stopped
// by another during the pass is skipped, and one started during it waits for the next frame.
TEST_F(Routines, APassStepsTheRoutinesRunningWhenItBeganInTheirOrder) {
    host->startRoutine(host->Named("first"));
    host->startRoutine(host->Meddler());
    host->victim = host->startRoutine(host->Named("victim"));
    host->startRoutine(host->Named("last"));
    frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"first", "meddler", "last"}));
    host->log.clear();
    frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"first", "last", "newcomer"}));
    EXPECT_EQ(host->runningRoutines(), 4u);
}

TEST_F(Routines, StopRoutineById) {
    int id = host->startRoutine(host->Forever());
    frames(2);
    host->stopRoutine(id);
    frames(2);
    EXPECT_EQ(host->log.size(), 2u);
}

} // namespace
