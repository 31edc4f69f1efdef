#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "support/TestScene.hpp"

#include <gtest/gtest.h>

namespace {

// A routine that hides its own object (which stops every routine of the object) must not pull its own
// frame out from under itself.
class SelfHider : public engine::Component {
public:
    int after = 0;
    void start() override { startRoutine(Hide()); }
    engine::Routine Hide() {
        co_await engine::seconds(0.1);
        gameObject().setActive(false);
        ++after; // still running after the stop: the frame must be alive
        co_await engine::seconds(0.1);
        ++after; // never reached: the routine was stopped
    }
};

TEST(RoutineSelfStopTest, HidingItsOwnObjectFromARoutineStopsItSafely) {
    testing_support::resetEngine();
    auto& scene = testing_support::loadTestScene();
    scene.beginBatch();
    auto* o = scene.createObject("Hider");
    auto* h = o->addComponent<SelfHider>();
    scene.endBatch();
    testing_support::runFor(0.5f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(h->after, 1);
    EXPECT_EQ(h->runningRoutines(), 0u);
    o->setActive(true);
    testing_support::runFor(0.1f);
    EXPECT_EQ(h->after, 1);
    testing_support::resetEngine();
}

} // namespace
