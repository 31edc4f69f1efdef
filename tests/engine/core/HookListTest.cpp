// The kept per-hook lists: each phase walks only the components whose class has that hook, in the
// order they were added, and joining or leaving during a phase neither skips nor repeats anyone.
#include "engine/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

std::string at(const std::string& what, long frame) { return what + "@" + std::to_string(frame); }

struct Plain : engine::Component {};
struct UpdateOnly : engine::Component {
    void update() override {}
};
struct UpdateAndLate : UpdateOnly {
    void lateUpdate() override {}
};
class HiddenFixedStep : public engine::Component {
    void fixedUpdate() override {}
};
struct EntersOnly : engine::Component {
    void onCollisionEnter(const engine::Collision&) override {}
    void onTriggerEnter(engine::Collider&) override {}
};
struct StaysToo : EntersOnly {
    void onCollisionStay(const engine::Collision&) override {}
};
struct TriggerStays : engine::Component {
    void onTriggerStay(engine::Collider&) override {}
};

TEST(ComponentHooks, AClassJoinsTheListsOfTheHooksItOverrides) {
    using namespace engine;
    EXPECT_EQ(hooksOverriddenBy<Plain>(), 0);
    EXPECT_EQ(hooksOverriddenBy<UpdateOnly>(), kUpdateHook);
    EXPECT_EQ(hooksOverriddenBy<UpdateAndLate>(), kUpdateHook | kLateUpdateHook); // inherited overrides count
    // An override the check cannot see is assumed, never dropped.
    EXPECT_EQ(hooksOverriddenBy<HiddenFixedStep>(), kFixedUpdateHook);
    // Stays are asked for every touching pair each step: only a class that takes them hears them.
    EXPECT_EQ(hooksOverriddenBy<EntersOnly>(), 0);
    EXPECT_EQ(hooksOverriddenBy<StaysToo>(), kCollisionStayHook);
    EXPECT_EQ(hooksOverriddenBy<TriggerStays>(), kTriggerStayHook);
}

// Counts its updates per frame; `onUpdate` runs inside its update.
struct Counter : engine::Component {
    std::string id;
    std::function<void()> onUpdate;
    explicit Counter(std::string n) : id(std::move(n)) {}
    void update() override {
        calls.push_back(at(id, engine::Time::frameCount()));
        if (onUpdate) onUpdate();
    }
};

struct HookLists : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
    Counter* add(const std::string& id) { return scene().createObject(id)->addComponent<Counter>(id); }
};

TEST_F(HookLists, UpdatesRunInTheOrderAddedAmongComponentsWithoutThem) {
    add("a");
    scene().createObject("still")->addComponent<Plain>();
    scene().findByName("a")->addComponent<Plain>();
    add("b");
    add("c");
    frames(1);
    const long f = engine::Time::frameCount();
    EXPECT_EQ(calls, (std::vector<std::string>{at("a", f), at("b", f), at("c", f)}));
}

TEST_F(HookLists, OneAddedDuringUpdateWaitsForTheNextFrameAndOneMovedAwayFinishesThisOne) {
    Counter* a = add("a");
    Counter* b = add("b");
    frames(1);
    calls.clear();
    long moved = 0;
    a->onUpdate = [&] {
        if (moved) return;
        moved = engine::Time::frameCount();
        add("new");
        // b comes after a in this frame's walk: it still gets this frame's update, in the kept scene's
        // walk from the next frame on, once per frame.
        engine::SceneManager::dontDestroyOnLoad(&b->gameObject());
    };
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{at("a", moved), at("b", moved), at("b", moved + 1), at("a", moved + 1),
                                                at("new", moved + 1)}));
    EXPECT_EQ(&b->scene(), &engine::SceneManager::persistentScene());
}

struct RoutineHost : engine::Component {
    std::string id;
    std::vector<RoutineHost*> kick;
    explicit RoutineHost(std::string n) : id(std::move(n)) {}
    engine::Routine Note() {
        co_await engine::seconds(0.0);
        calls.push_back(at(id + " resumed", engine::Time::frameCount()));
    }
    engine::Routine Kick() {
        co_await engine::seconds(0.0);
        calls.push_back(at(id + " kicks", engine::Time::frameCount()));
        for (auto* other : kick) other->startRoutine(other->Note());
        co_await engine::seconds(0.0);
        calls.push_back(at(id + " again", engine::Time::frameCount()));
    }
};

// A routine started during the routine pass is stepped in it when its component is still to come,
// and from the next frame when the pass is past it, as when every component was walked.
TEST_F(HookLists, ARoutineStartedDuringTheRoutinePassRunsInItOnlyOnAComponentStillToCome) {
    auto* early = scene().createObject("early")->addComponent<RoutineHost>("early");
    auto* middle = scene().createObject("middle")->addComponent<RoutineHost>("middle");
    auto* late = scene().createObject("late")->addComponent<RoutineHost>("late");
    frames(1);
    middle->kick = {early, late};
    middle->startRoutine(middle->Kick());
    const long f = engine::Time::frameCount() + 1;
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{at("middle kicks", f), at("late resumed", f), at("early resumed", f + 1),
                                                at("middle again", f + 1)}));
    EXPECT_EQ(early->runningRoutines() + middle->runningRoutines() + late->runningRoutines(), 0u);
    // Each may start again once its routines are over.
    calls.clear();
    early->startRoutine(early->Note());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{at("early resumed", engine::Time::frameCount())}));
}

} // namespace
