#include "EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"

namespace {

// A planted component whose builder wires `target` and the `posts`, depending on the scene.
struct Gate : engine::Component {
    engine::GameObject* target = nullptr;
    engine::GameObject* spare = nullptr; // optional: never declared
    std::vector<engine::GameObject*> posts;
    bool sawTargetAtAwake = false;
    void requiredReferences(engine::Wiring& w) const override { w.need("target", target).needAll("posts", posts); }
    void awake() override { sawTargetAtAwake = target != nullptr; }
};

struct Wires : EngineFixture {
    Gate* gate = nullptr;
    void build(const std::string& name, bool wireTarget, std::vector<bool> posts) {
        engine::SceneManager::registerScene(name, 50, [=, this](engine::Scene& s) {
            auto* root = s.createObject("Yard");
            gate = s.createObject("Gate", root)->addComponent<Gate>();
            if (wireTarget) gate->target = s.createObject("Target");
            for (bool set : posts) gate->posts.push_back(set ? s.createObject("Post") : nullptr);
        });
        engine::SceneManager::loadScene(name);
        engine::SceneManager::applyPending();
    }
};

// Each missing reference is named once, with its component, its object's path and the scene, before
// the component wakes; a fully wired scene reports nothing and an undeclared field is never asked for.
TEST_F(Wires, ABuiltSceneNamesEveryRequiredReferenceItsBuilderLeftUnset) {
    struct Case {
        bool target;
        std::vector<bool> posts;
        std::vector<std::string> missing;
    };
    const std::vector<Case> cases = {
        {true, {true, true}, {}},
        {false, {true}, {"target"}},
        {true, {}, {"posts"}},
        {true, {true, false}, {"posts"}},
        {false, {}, {"target", "posts"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        engine::Runtime::reset();
        engine::Log::clearCapture();
        build("Planted" + std::to_string(n++), c.target, c.posts);
        const auto& faults = engine::SceneManager::wiringFaults();
        ASSERT_EQ(faults.size(), c.missing.size());
        for (size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].field, c.missing[i]);
            EXPECT_EQ(faults[i].component, "Gate");
            EXPECT_EQ(faults[i].object, "Yard/Gate");
            EXPECT_TRUE(engine::Log::contains("wiring: Gate on 'Yard/Gate' has no " + c.missing[i] + " (scene Planted"));
        }
        EXPECT_EQ(gate->sawTargetAtAwake, c.target);
        EXPECT_EQ(scene().checkWiring().checked, 2);
    }
}

// The faults are kept across loads until the runtime is reset, so a test that walks several scenes
// sees a fault in any of them.
TEST_F(Wires, FaultsGatherAcrossLoadsUntilReset) {
    build("First", false, {true});
    build("Second", true, {true});
    EXPECT_EQ(engine::SceneManager::wiringFaults().size(), 1u);
    engine::Runtime::reset();
    EXPECT_TRUE(engine::SceneManager::wiringFaults().empty());
}

} // namespace
