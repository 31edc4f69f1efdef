/*
 * Exercises clip sampling and the two components that play clips, first as plain calls and then
 * inside a running scene. The clip tests pass in times and compare the mapped time, the sampled
 * value or the number of events fired, with no scene at all. The playback and state tests build
 * objects in the load callback, keep raw pointers to them, advance whole frames with run, and then
 * read the transform or state name the clip should have produced. Since load itself steps one
 * frame, checks made in mid-motion use tolerances or loose bounds.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;

TEST(AnimationClip, TracksInterpolateAndHoldTheirEnds) {
    // The second and third keys are two seconds apart, so time 2 is halfway between them and y is
    // 4 * 0.5 = 2 while x stays at 10. Times -1 and 9 lie outside the keys and must give the first
    // and last values, not values extended along the slope.
    AnimationTrack t{"", AnimProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}, {3.0f, {10, 4, 0}}}};
    struct Case {
        float time;
        glm::vec3 expected;
    } cases[] = {{-1.0f, {0, 0, 0}}, {0.5f, {5, 0, 0}}, {2.0f, {10, 2, 0}}, {9.0f, {10, 4, 0}}};
    for (auto& c : cases) {
        glm::vec3 v = t.valueAt(c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.time;
    }
}

TEST(AnimationClip, WrapModesMapPlayTime) {
    struct Case {
        // With a length of 2, play time 3 holds at 2 for Once, wraps to 3 - 2 = 1 for Loop, and is
        // on its way back at 4 - 3 = 1 for PingPong. A full there-and-back takes 4, so PingPong at
        // 5 is 5 - 4 = 1, going forward again.
        WrapMode wrap;
        float play, local;
    } cases[] = {{WrapMode::Once, 3.0f, 2.0f}, {WrapMode::Loop, 3.0f, 1.0f}, {WrapMode::PingPong, 3.0f, 1.0f},
                 {WrapMode::PingPong, 5.0f, 1.0f}, {WrapMode::PingPong, 1.5f, 1.5f}};
    for (auto& c : cases) {
        AnimationClip clip("c", c.wrap);
        // No length is set here, so the expected results depend on the clip taking its length from
        // the last key, at 2.
        clip.track("", AnimProperty::LocalScale, {{0, glm::vec3(1)}, {2, glm::vec3(2)}});
        EXPECT_NEAR(clip.localTime(c.play), c.local, 1e-5f) << int(c.wrap) << " at " << c.play;
    }
}

TEST(AnimationClip, LoopingEventsFireOncePerCycle) {
    int hits = 0;
    AnimationClip clip("pulse", WrapMode::Loop);
    // This clip has no tracks whose keys could give it a length, so the cycle has to be set by
    // hand.
    clip.setLength(1.0f);
    clip.event(0.5f, [&] { ++hits; });
    // Event times are passed as a span of unwrapped play time, so one call can cover several
    // cycles. This span ends before 0.5 and must fire nothing.
    clip.fireEvents(0.0f, 0.4f);
    EXPECT_EQ(hits, 0);
    clip.fireEvents(0.4f, 3.2f); // passes 0.5, 1.5 and 2.5
    EXPECT_EQ(hits, 3);
}

using AnimationPlayback = RenderFixture;

TEST_F(AnimationPlayback, PlayMovesTheNamedChildAndStopsAtTheEnd) {
    GameObject* door = nullptr;
    Animation* anim = nullptr;
    int opened = 0;
    load([&](Scene& s) {
        auto* garage = s.createObject("Garage");
        door = s.createObject("Door", garage);
        anim = garage->addComponent<Animation>();
        AnimationClip open("Open");
        // The track's name is looked up from the object that holds the Animation, so "Door"
        // reaches the child of Garage. An empty name, as in the next test, targets the holder
        // itself.
        open.track("Door", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 4, 0}}});
        // The event sits exactly at the clip's end, where playback also stops. It must still fire,
        // and not a second time in the frames that follow.
        open.event(1.0f, [&] { ++opened; });
        anim->addClip(std::move(open));
    });
    // An unknown clip name is refused with false. Calling play without a name then starts the one
    // clip that was added.
    EXPECT_FALSE(anim->play("Missing"));
    ASSERT_TRUE(anim->play());
    run(0.5f);
    EXPECT_TRUE(anim->isPlaying("Open"));
    // Half of the one-second rise to 4 is 2. One frame moves the door by 4 / 60, about 0.067, so
    // the tolerance of 0.1 forgives a single frame of difference.
    EXPECT_NEAR(door->transform.localPosition.y, 2.0f, 0.1f);
    run(1.0f);
    EXPECT_FALSE(anim->isPlaying());
    // A total of 1.5 seconds overshoots the clip, so an exact 4 shows that the last key was
    // applied before playback stopped.
    EXPECT_FLOAT_EQ(door->transform.localPosition.y, 4.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(AnimationPlayback, StopLeavesThePoseAndHidingStopsPlayback) {
    GameObject* cam = nullptr;
    Animation* anim = nullptr;
    load([&](Scene& s) {
        cam = s.createObject("GarageCamera");
        anim = cam->addComponent<Animation>();
        AnimationClip move("Move");
        move.track("", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {10, {10, 0, 0}}});
        anim->addClip(std::move(move));
    });
    anim->play();
    run(1.0f);
    anim->stop();
    // Read after stop, so the second run can show that nothing writes the position any more. The
    // clip lasts 10 seconds and would otherwise still be moving x.
    float x = cam->transform.localPosition.x;
    run(1.0f);
    EXPECT_FLOAT_EQ(cam->transform.localPosition.x, x);
    anim->play();
    cam->setActive(false);
    // No frame runs between hiding the object and this check, so playback has to end within
    // setActive itself.
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationPlayback, UnscaledClipsIgnoreThePausedTimeScale) {
    GameObject* scaled = nullptr;
    GameObject* unscaled = nullptr;
    load([&](Scene& s) {
        for (bool real : {false, true}) {
            auto* o = s.createObject(real ? "Real" : "Game");
            auto* a = o->addComponent<Animation>();
            a->unscaledTime = real;
            a->playAutomatically = true;
            AnimationClip c("Slide");
            c.track("", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
            a->addClip(std::move(c));
            (real ? unscaled : scaled) = o;
        }
    });
    // At this scale the 0.5 seconds below add only 0.00005 seconds of scaled time, while the
    // unscaled clip moves about 0.5 along x.
    Time::setTimeScale(0.0001f);
    run(0.5f);
    EXPECT_LT(scaled->transform.localPosition.x, 0.01f);
    EXPECT_GT(unscaled->transform.localPosition.x, 0.4f);
}

using AnimatorStates = RenderFixture;

TEST_F(AnimatorStates, ParametersAndTriggersDriveTransitions) {
    Animator* robot = nullptr;
    int stopped = 0;
    load([&](Scene& s) {
        auto* o = s.createObject("Robot");
        robot = o->addComponent<Animator>();
        AnimationClip walk("Walk", WrapMode::Loop);
        walk.track("", AnimProperty::LocalEuler, {{0, {0, -10, 0}}, {1, {0, 10, 0}}});
        AnimationClip idle("Idle");
        idle.track("", AnimProperty::LocalEuler, {{0, {0, 0, 0}}});
        // The idle clip has a single key at 0, and so does its event. The count of 1 below shows
        // that entering the state fires it once, although several frames pass in that state.
        idle.event(0.0f, [&] { ++stopped; });
        AnimationClip wave("Wave");
        // Wave moves nothing, so this length alone decides how long the state lasts before its
        // exit transition.
        wave.setLength(0.5f);
        robot->addState(std::move(walk)).addState(std::move(idle)).addState(std::move(wave));
        robot->addTransition({"Walk", "Idle", "Idle", true});
        // With an empty source name the trigger can start Wave from Idle, though no transition
        // names that pair.
        robot->addTransition({"", "Wave", "Hello", true});
        robot->addTransition({"Wave", "Idle", "", true});
    });
    EXPECT_EQ(robot->currentState(), "Walk");
    run(2.0f);
    EXPECT_EQ(robot->currentState(), "Walk");
    robot->setBool("Idle", true);
    run(0.1f);
    EXPECT_EQ(robot->currentState(), "Idle");
    EXPECT_EQ(stopped, 1);

    robot->setTrigger("Hello");
    run(0.1f);
    EXPECT_EQ(robot->currentState(), "Wave");
    EXPECT_FALSE(robot->hasParameter("Hello")) << "the trigger is consumed by its transition";
    // Together with the 0.1 seconds already run this makes 0.7, past the wave's length of 0.5.
    run(0.6f); // the wave ends and falls back to idle by its exit transition
    EXPECT_EQ(robot->currentState(), "Idle");
}

TEST_F(AnimatorStates, RunsOnlyWhileEnabledAndRestartsWhenEnabledAgain) {
    Animator* doorAnim = nullptr;
    GameObject* door = nullptr;
    load([&](Scene& s) {
        door = s.createObject("GarageDoorAnimation");
        doorAnim = door->addComponent<Animator>();
        AnimationClip open("Open");
        open.track("", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {2, {0, 5, 0}}});
        doorAnim->addState(std::move(open));
        // Disabled while the scene is still being built, before load steps its first frame, so the
        // door must not have moved at all.
        doorAnim->setEnabled(false);
    });
    run(1.0f);
    EXPECT_FLOAT_EQ(door->transform.localPosition.y, 0.0f);
    doorAnim->setEnabled(true);
    run(3.0f);
    EXPECT_FLOAT_EQ(door->transform.localPosition.y, 5.0f);
    // The clip has already ended at 5. Only a restart can give 2.5, which is one second into the
    // two-second rise.
    doorAnim->setEnabled(false);
    doorAnim->setEnabled(true);
    run(1.0f);
    EXPECT_NEAR(door->transform.localPosition.y, 2.5f, 0.1f);
}

TEST_F(AnimatorStates, UiTracksMoveTheRectTransform) {
    RectTransform* rt = nullptr;
    load([&](Scene& s) {
        auto* btn = s.createObject("PlayBtn");
        rt = btn->addComponent<RectTransform>();
        auto* a = btn->addComponent<Animator>();
        AnimationClip pulse("Pulse", WrapMode::PingPong);
        pulse.track("", AnimProperty::UiScale, {{0, glm::vec3(1)}, {0.5f, glm::vec3(1.2f)}});
        a->addState(std::move(pulse));
    });
    // The scale grows from 1 to 1.2 in 0.5 seconds, so a quarter second gives about 1.1. The
    // bounds leave room for the frame that load has already stepped.
    run(0.25f);
    EXPECT_GT(rt->scale.x, 1.05f);
    EXPECT_LT(rt->scale.x, 1.2f);
}
