/*
 * Checks tweens by starting them on a widget, stepping the runtime in fixed 60ths of a second and
 * reading the widget's position or scale back. The fixture resets the runtime and the preferences
 * before it creates the widget in the persistent scene, so the tests share no tweens or values.
 * Tweens advance only while run() steps frames, which makes the moments between two calls exact
 * points to look at. Together the tests cover timing, easing, delay, looping, chaining and the
 * ways a tween ends early.
 */
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Tween;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before createObject, because the widget must belong to the runtime
        // that the test then steps.
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        obj = engine::SceneManager::persistentScene().createObject("Widget");
        rt = obj->addComponent<engine::RectTransform>();
    }
    void TearDown() override { engine::Runtime::reset(); }
    void run(float seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame: 0.25 s is 15 frames, and a
        // product such as 5.9999 still gives 6 rather than 5.
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    engine::GameObject* obj = nullptr;
    engine::RectTransform* rt = nullptr;
};

TEST_F(TweenTest, EachPropertyReachesItsTargetAfterItsDurationAndNotBefore) {
    struct Case {
        const char* what;
        std::function<Tween(engine::RectTransform&)> start;
        std::function<float(const engine::RectTransform&)> read;
        float target;
    };
    const Case cases[] = {
        {"x", [](auto& r) { return Tween::moveX(r, -200, 0.25f); }, [](auto& r) { return r.anchoredPosition.x; }, -200},
        {"y", [](auto& r) { return Tween::moveY(r, 50, 0.5f); }, [](auto& r) { return r.anchoredPosition.y; }, 50},
        {"scale", [](auto& r) { return Tween::scale(r, 1.0f, 0.25f); }, [](auto& r) { return r.scale.y; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from zero lets the check at 0.1 s tell three states apart: still 0 means not
        // started, the target means too early, anything else means under way.
        rt->anchoredPosition = {0, 0};
        rt->scale = {0, 0};
        auto t = c.start(*rt);
        run(0.1f);
        float mid = c.read(*rt);
        EXPECT_NE(mid, 0.0f);
        EXPECT_NE(mid, c.target);
        // 1.1 s in total outlasts the longest case (0.5 s), so the value must have stopped on its
        // target without overshoot.
        run(1.0f);
        EXPECT_FLOAT_EQ(c.read(*rt), c.target);
        EXPECT_FALSE(t.running());
    }
}

// Out-quad covers 1 - (1 - t)^2 of the way: at t = 0.5 that is 1 - 0.25 = 0.75. A linear tween
// would stand at 50, far outside the tolerance.
TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    Tween::moveY(*rt, 100, 1.0f);
    run(0.5f);
    // Out-quad at half time has covered three quarters of the way (one frame of slack).
    EXPECT_NEAR(rt->anchoredPosition.y, 75.0f, 1.5f);
}

TEST_F(TweenTest, DelayHoldsTheWidgetThenStartsFromWhereItIsThen) {
    rt->anchoredPosition = {0, -300};
    Tween::moveY(*rt, 0, 0.25f).setDelay(0.5f);
    run(0.4f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -300.0f);
    rt->anchoredPosition.y = -100;  // moved by someone else before the delay ended
    // Now 0.55 s have passed, 0.05 s into the motion. A start value taken when the tween was made
    // would give about -192 here (36% of the way from -300), below the -100 checked next.
    run(0.15f);
    EXPECT_GT(rt->anchoredPosition.y, -100.0f);
    EXPECT_LT(rt->anchoredPosition.y, 0.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.0f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackWithoutEndUntilCancelled) {
    rt->scale = {1, 1};
    auto t = Tween::scale(*rt, 0.7f, 0.8f).setLoopPingPong();
    run(0.8f);
    EXPECT_NEAR(rt->scale.x, 0.7f, 0.01f);
    run(0.8f);
    EXPECT_NEAR(rt->scale.x, 1.0f, 0.01f);
    // This adds 121 legs of 0.8 s to the two already run. The odd total ends an outward leg, so
    // the scale is at 0.7 and not back at 1.
    run(60.0f * 0.8f * 2 + 0.8f);  // many legs later, on an outward leg's end
    EXPECT_NEAR(rt->scale.x, 0.7f, 0.02f);
    EXPECT_TRUE(t.running());
    t.cancel();
    float held = rt->scale.x;
    run(0.4f);
    EXPECT_FLOAT_EQ(rt->scale.x, held);
    EXPECT_EQ(Tween::countOn(*rt), 0);
}

TEST_F(TweenTest, RunsOnRealTimeWhileTheGameIsStopped) {
    engine::Time::setTimeScale(0.0f);
    Tween::moveX(*rt, 600, 0.25f);
    run(0.3f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 600.0f);
}

TEST_F(TweenTest, CompletionRunsOnceAndMayChainAnotherTween) {
    int done = 0;
    Tween::moveX(*rt, 10, 0.1f).setOnComplete([&] {
        ++done;
        // Started from inside the first tween's completion, so the runtime has to accept a new
        // tween during a frame step. The new one has no completion, so `done` stays at 1.
        Tween::moveX(*rt, 20, 0.1f);
    });
    run(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 20.0f);
}

TEST_F(TweenTest, DestroyedWidgetDropsItsTweens) {
    // A ping-pong tween has no end of its own, so a count of zero can only come from the widget's
    // destruction.
    Tween::scale(*rt, 0.5f, 1.0f).setLoopPingPong();
    engine::destroy(obj);
    run(0.1f);
    EXPECT_EQ(Tween::countOn(*rt), 0);
}

TEST_F(TweenTest, CancelAllStopsEveryTweenOfOneWidgetOnly) {
    auto* other = engine::SceneManager::persistentScene().createObject("Other")->addComponent<engine::RectTransform>();
    Tween::moveX(*rt, 100, 1.0f);
    Tween::scale(*rt, 2.0f, 1.0f);
    Tween::moveX(*other, 100, 1.0f);
    // No frame has run yet, so a cancelled tween must leave x at exactly 0.
    Tween::cancelAll(*rt);
    run(1.1f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(other->anchoredPosition.x, 100.0f);
}

} // namespace
