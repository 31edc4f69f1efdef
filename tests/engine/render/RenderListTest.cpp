#include "../EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

using namespace engine;

namespace {
template <class T> const std::vector<T*>& listOf();
template <> const std::vector<Camera*>& listOf<Camera>() { return RenderList::cameras(); }
template <> const std::vector<MeshRenderer*>& listOf<MeshRenderer>() { return RenderList::renderers(); }
template <> const std::vector<Light*>& listOf<Light>() { return RenderList::lights(); }
template <> const std::vector<ParticleEffect*>& listOf<ParticleEffect>() { return RenderList::effects(); }
template <> const std::vector<Button*>& listOf<Button>() { return Button::shown(); }

// Compares addresses alone and never looks inside the component.
template <class T> bool listed(const T* t) {
    const auto& l = listOf<T>();
    return std::find(l.begin(), l.end(), t) != l.end();
}

// Adds a renderer to a new object when its update runs, as a script spawning a wreck part would.
class SpawnsARenderer : public Component {
public:
    MeshRenderer* made = nullptr;
    MeshRenderer* hide = nullptr;
    void update() override {
        // Update runs every frame, so without this check each frame would add another object.
        if (made) return;
        made = scene().createObject("Spawned")->addComponent<MeshRenderer>();
        if (hide) hide->setEnabled(false);
    }
};
} // namespace

// The base fixture has no type parameter of its own. The template exists so that the suite can be
// repeated for each type in Members.
template <class T> class RenderListMembers : public EngineFixture {};
using Members = ::testing::Types<Camera, MeshRenderer, Light, ParticleEffect, Button>;
TYPED_TEST_SUITE(RenderListMembers, Members);

TYPED_TEST(RenderListMembers, JoinWhenEnabledOnAnActiveObjectAndLeaveWhenNot) {
    // Inside a typed test the fixture's members are reached through this, and calls to
    // addComponent need the template keyword, because both depend on TypeParam.
    auto& s = this->scene();
    auto* parent = s.createObject("Parent");
    auto* a = s.createObject("A", parent)->template addComponent<TypeParam>();
    auto* b = s.createObject("B", parent)->template addComponent<TypeParam>();
    auto* c = s.createObject("C")->template addComponent<TypeParam>();
    EXPECT_EQ(listOf<TypeParam>(), (std::vector<TypeParam*>{a, b, c}));

    a->setEnabled(false);
    EXPECT_FALSE(listed(a));
    a->setEnabled(true);
    EXPECT_EQ(listOf<TypeParam>(), (std::vector<TypeParam*>{a, b, c})) << "back in the order it was made, not at the end";

    parent->setActive(false);
    EXPECT_EQ(listOf<TypeParam>(), (std::vector<TypeParam*>{c})) << "hiding an object takes its children's out";
    // Disabled while its parent is hidden, so b is already out of the list. Showing the parent
    // must bring back a alone.
    b->setEnabled(false);
    parent->setActive(true);
    EXPECT_EQ(listOf<TypeParam>(), (std::vector<TypeParam*>{a, c})) << "a disabled one stays out when shown";

    destroy(&c->gameObject());
    EXPECT_TRUE(listed(c)) << "destroying takes effect at the end of the frame";
    this->frames(1);
    // This destroys just the component and leaves object A in place. With b still disabled and c
    // gone, the list ends up empty.
    destroy(a);
    this->frames(1);
    EXPECT_TRUE(listOf<TypeParam>().empty());
}

TYPED_TEST(RenderListMembers, OnlyTheKeptObjectsOutliveASceneUnload) {
    auto* goes = this->scene().createObject("Goes")->template addComponent<TypeParam>();
    auto* kept = this->scene().createObject("Kept")->template addComponent<TypeParam>();
    SceneManager::dontDestroyOnLoad(&kept->gameObject());
    (void)goes;
    SceneManager::loadScene("Test");
    // Loading is only queued by loadScene, and this call carries it out without stepping a frame.
    SceneManager::applyPending();
    EXPECT_EQ(listOf<TypeParam>(), (std::vector<TypeParam*>{kept}));
    // A full reset removes even the object that was kept across the load.
    SceneManager::reset();
    EXPECT_TRUE(listOf<TypeParam>().empty());
}

using RenderList_ = EngineFixture;

TEST_F(RenderList_, ObjectsBuiltHiddenOrInABatchJoinWhenTheyComeAlive) {
    auto& s = scene();
    auto* hidden = s.createObject("Hidden");
    hidden->setActive(false);
    auto* r = hidden->addComponent<MeshRenderer>();
    EXPECT_FALSE(listed(r));
    hidden->setActive(true);
    EXPECT_TRUE(listed(r));

    MeshRenderer* built = nullptr;
    // The builder runs while the prefab is being put together, and its renderer joins the list
    // only once instantiate has finished.
    s.instantiate(Prefab{"Crate", [&](GameObject& root) {
                             built = root.addComponent<MeshRenderer>();
                             EXPECT_FALSE(listed(built)) << "not before the prefab is whole";
                         }});
    EXPECT_TRUE(listed(built));
}

TEST_F(RenderList_, ARendererAddedOrHiddenDuringTheFrameIsCountedBeforeItIsDrawn) {
    auto* other = scene().createObject("Other")->addComponent<MeshRenderer>();
    auto* spawner = scene().createObject("Spawner")->addComponent<SpawnsARenderer>();
    spawner->hide = other;
    frames(1);
    ASSERT_NE(spawner->made, nullptr);
    // One frame both adds the new renderer and removes the hidden one, so the list must be right
    // by the end of the frame in which update changed it.
    EXPECT_EQ(RenderList::renderers(), (std::vector<MeshRenderer*>{spawner->made}));
}

TEST_F(RenderList_, ARendererFindsItsMeshFilterWhenAddedLaterAndLetsADestroyedOneGo) {
    auto* o = scene().createObject("Box");
    auto* r = o->addComponent<MeshRenderer>();
    // Asked for before any filter exists, so this empty answer must not be remembered once one is
    // added.
    EXPECT_EQ(r->filter(), nullptr);
    auto* first = o->addComponent<MeshFilter>();
    EXPECT_EQ(r->filter(), first);
    destroy(first);
    // Destruction takes effect at the end of the frame, so the renderer is asked again after one
    // has passed.
    frames(1);
    EXPECT_EQ(r->filter(), nullptr);
    auto* second = o->addComponent<MeshFilter>();
    EXPECT_EQ(r->filter(), second);
}
