#include "EngineFixture.hpp"

#include "engine/core/GameObject.hpp"

#include <memory>

namespace {

struct Waiter : engine::Component {
    std::weak_ptr<int> seen;
    bool done = false;
    engine::Routine WaitOnShared() {
        auto flag = std::make_shared<int>(0);
        seen = flag;
        auto condition = [flag] { return ++*flag > 2; }; // owning conditions are named, never temporaries
        co_await engine::until(condition);
        done = true;
        alsoHeld = seen.use_count();
    }
    long alsoHeld = -1;
};

// A condition that holds a shared value must release it exactly once (the sanitizer build watches).
TEST_F(EngineFixture, UntilConditionWithASharedCaptureIsReleasedOnce) {
    auto* w = scene().createObject("W")->addComponent<Waiter>();
    frames(1);
    w->startRoutine(w->WaitOnShared());
    frames(5);
    EXPECT_TRUE(w->done);
    EXPECT_EQ(w->alsoHeld, 2); // the local and the named condition; the engine's copy is gone
    EXPECT_TRUE(w->seen.expired());
}

} // namespace
