/*
 * Pins down which component hooks run, in what order and in which frame, as objects are created,
 * hidden, shown, disabled and destroyed. Recorder components append their id and hook name to one
 * shared list, and the tests compare that list after stepping whole frames of 1/60 s. Many tests
 * empty the list partway, so that only the hooks following a change are compared.
 */
#include "EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

#include <string>
#include <vector>

namespace {

// One list for all recorders, so the order between components is kept as well as the order within
// one.
std::vector<std::string> calls;

struct Recorder : engine::Component {
    std::string id;
    explicit Recorder(std::string n = "r") : id(std::move(n)) {}
    void awake() override { calls.push_back(id + ".awake"); }
    void onEnable() override { calls.push_back(id + ".onEnable"); }
    void start() override { calls.push_back(id + ".start"); }
    void fixedUpdate() override { calls.push_back(id + ".fixedUpdate"); }
    void update() override { calls.push_back(id + ".update"); }
    void lateUpdate() override { calls.push_back(id + ".lateUpdate"); }
    void onGUI() override { calls.push_back(id + ".onGUI"); }
    void onDisable() override { calls.push_back(id + ".onDisable"); }
    void onDestroy() override { calls.push_back(id + ".onDestroy"); }
};

struct Lifecycle : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // The list outlives each test, so it is emptied once the base class has reset the engine
        // and loaded the scene.
        calls.clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrame) {
    auto* o = scene().createObject("A");
    o->addComponent<Recorder>("a");
    frames(1);
    std::vector<std::string> want{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.onGUI"};
    // At 60 fps with a 50 Hz fixed step the first frame has no fixed step.
    EXPECT_EQ(calls, want);
    calls.clear();
    // After two frames 0.033 s have passed, which makes the first 0.02 s fixed step due; it runs
    // ahead of update.
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.lateUpdate", "a.onGUI"}));
}

TEST_F(Lifecycle, PrefabFieldsAreSetBeforeAwakeAndStartWaitsForEveryObject) {
    struct Reader : engine::Component {
        int field = 0;
        // Starts at -1 so that an awake that never ran cannot be taken for one that saw the
        // default 0.
        int seenInAwake = -1;
        bool otherExistedAtStart = false;
        void awake() override { seenInAwake = field; }
        void start() override { otherExistedAtStart = engine::findWithTag("Other") != nullptr; }
    };
    Reader* r = nullptr;
    // Awake is held back while the prefab's build function runs, so a field set right after
    // addComponent is already visible in it.
    scene().instantiate(engine::Prefab{"P", [&](engine::GameObject& root) {
                            r = root.addComponent<Reader>();
                            r->field = 7;
                        }});
    // Created after the Reader, yet its start finds this object, because start waits for the next
    // frame.
    scene().createObject("O")->tag = "Other";
    frames(1);
    EXPECT_EQ(r->seenInAwake, 7);
    EXPECT_TRUE(r->otherExistedAtStart);
}

TEST_F(Lifecycle, HidingAnObjectDisablesItsSubtreeAndShowingItAgainWakesItOnce) {
    auto* parent = scene().createObject("P");
    auto* child = scene().createObject("C", parent);
    child->addComponent<Recorder>("c");
    frames(1);
    calls.clear();
    // Hiding the parent leaves the child's own flag alone and changes only its state in the
    // hierarchy, so showing the parent is enough to bring the child back.
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"c.onDisable"});
    calls.clear();
    parent->setActive(true);
    frames(1);
    EXPECT_EQ(calls.front(), "c.onEnable"); // no second awake or start
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.start"), 0);
}

TEST_F(Lifecycle, ObjectsCreatedInactiveAwakeOnlyWhenShown) {
    auto* o = scene().createObject("Hidden");
    // The object is hidden before the component is added, so even awake has to wait until it is
    // shown.
    o->setActive(false);
    o->addComponent<Recorder>("h");
    frames(2);
    EXPECT_TRUE(calls.empty());
    o->setActive(true);
    frames(1);
    EXPECT_EQ(calls[0], "h.awake");
    EXPECT_EQ(calls[1], "h.onEnable");
    EXPECT_EQ(calls[2], "h.start");
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndLeavesASafeFlag) {
    auto* o = scene().createObject("D");
    o->tag = "Gone";
    o->addComponent<Recorder>("d");
    frames(1);
    calls.clear();
    // Destroying only marks the object: it still gets a full frame of hooks, and onDisable and
    // onDestroy follow at the end. After that frame the pointer is only handed to alive, not
    // dereferenced.
    engine::destroy(o);
    EXPECT_TRUE(engine::alive(o)); // still there until the frame ends
    frames(1);
    EXPECT_FALSE(engine::alive(o));
    EXPECT_EQ(engine::findWithTag("Gone"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.fixedUpdate", "d.update", "d.lateUpdate", "d.onGUI", "d.onDisable", "d.onDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
    auto* o = scene().createObject("Later");
    engine::destroy(o, 1.0f);
    // 55 frames are about 0.92 s and 65 are about 1.08 s, so the two checks lie on either side of
    // the 1 s delay with room for rounding.
    frames(55);
    EXPECT_TRUE(engine::alive(o));
    frames(10);
    EXPECT_FALSE(engine::alive(o));
}

TEST_F(Lifecycle, FindSkipsHiddenObjects) {
    struct Marker : engine::Component {};
    auto* o = scene().createObject("T");
    o->tag = "Player";
    o->addComponent<Marker>();
    frames(1);
    EXPECT_EQ(engine::findWithTag("Player"), o);
    EXPECT_NE(engine::findObjectOfType<Marker>(), nullptr);
    // No frame runs between hiding and the lookups, so both must see the change at once.
    o->setActive(false);
    EXPECT_EQ(engine::findWithTag("Player"), nullptr);
    EXPECT_EQ(engine::findObjectOfType<Marker>(), nullptr);
}

// A component that could not start (hidden or disabled) waits outside the start pass and starts once,
// in the first frame after it goes live, whichever way it does.
TEST_F(Lifecycle, AComponentDisabledOrHiddenBeforeItsFirstFrameStartsOnceItGoesLive) {
    auto* o = scene().createObject("F");
    auto* r = o->addComponent<Recorder>("f");
    // The component was live when added, so awake and onEnable have already run and this adds
    // onDisable. The one under the hidden parent records nothing yet.
    r->setEnabled(false);
    auto* parent = scene().createObject("P");
    parent->setActive(false);
    auto* child = scene().createObject("G", parent);
    child->addComponent<Recorder>("g");
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"f.awake", "f.onEnable", "f.onDisable"})) << "no start while off";
    calls.clear();
    r->setEnabled(true);
    parent->setActive(true);
    // Both starts run before any other frame hook, and each phase covers all components before the
    // next begins. The fixed step is due here: three frames make 0.05 s, of which two steps use
    // 0.04, and the remaining 0.01 plus this frame's 0.017 passes 0.02.
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"f.onEnable", "g.awake", "g.onEnable", "f.start", "g.start", "f.fixedUpdate",
                                               "g.fixedUpdate", "f.update", "g.update", "f.lateUpdate", "g.lateUpdate",
                                               "f.onGUI", "g.onGUI"}));
    // Switching off and on again between frames must not queue a second start.
    r->setEnabled(false);
    r->setEnabled(true);
    calls.clear();
    frames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.start"), 0) << "started once only";
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdates) {
    auto* o = scene().createObject("E");
    auto* r = o->addComponent<Recorder>("e");
    frames(1);
    calls.clear();
    r->setEnabled(false);
    frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"e.onDisable"});
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    // The throwing component is created first, so the recorder's update can only appear if the
    // exception ends that one hook and not the whole update pass.
    scene().createObject("X")->addComponent<Thrower>();
    scene().createObject("Y")->addComponent<Recorder>("y");
    frames(1);
    EXPECT_TRUE(engine::Log::contains("boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "y.update"), calls.end());
}

TEST_F(Lifecycle, FixedStepFollowsTheTimeScaleSoAPausedGameStillCreeps) {
    int fixedSteps = 0;
    struct Counter : engine::Component {
        // Points at the test's local counter, which is there for all the frames stepped in the
        // test body.
        int* n;
        explicit Counter(int* c) : n(c) {}
        void fixedUpdate() override { ++*n; }
    };
    scene().createObject("F")->addComponent<Counter>(&fixedSteps);
    // Sixty frames make one second, and 1 / 0.02 gives 50 steps; the tolerance of one covers
    // rounding.
    frames(60);
    EXPECT_NEAR(fixedSteps, 50, 1);
    fixedSteps = 0;
    // The scale shrinks the fixed step along with game time, to 0.000002 s, so about 50 steps
    // still fall in 60 frames. With a step fixed at 0.02 game seconds, those frames would add up
    // to 0.0001 s and give none.
    engine::Time::setTimeScale(0.0001f);
    frames(60);
    EXPECT_GT(fixedSteps, 40);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * 0.0001f, 1e-9f);
}

} // namespace
