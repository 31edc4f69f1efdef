/*
 * Checks what a scene change does to scenes, objects and cached assets, seen from the frame loop.
 * The Scenes fixture registers two small scenes whose objects carry a tag, so a test can tell
 * which scene is in. Most tests request something, step time with frames() and then look at the
 * result, because loads and posted work wait for the frame loop. The last test needs no frames and
 * covers how transforms combine.
 */
#include "EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Resources.hpp"

#include <thread>

namespace {

struct Scenes : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // Each scene gets a name and a position, so either form of loadScene can reach it.
        engine::SceneManager::registerScene("One", 1, [](engine::Scene& s) { s.createObject("InOne")->tag = "One"; });
        engine::SceneManager::registerScene("Two", 2, [](engine::Scene& s) { s.createObject("InTwo")->tag = "Two"; });
    }
};

TEST_F(Scenes, LoadByNameOrPositionReplacesTheSceneAtTheEndOfTheFrame) {
    engine::SceneManager::loadScene("One");
    // The request alone changes nothing; the old scene stays active until the frame has run.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Test");
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "One");
    engine::SceneManager::loadScene(2);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(engine::findWithTag("One"), nullptr);
    EXPECT_NE(engine::findWithTag("Two"), nullptr);
}

struct Keeper : engine::Component {
    // This pointer is what keeps the asset in use, and it goes away with the component when its
    // scene is destroyed.
    std::shared_ptr<int> asset;
};

// A scene change asks the asset caches to drop what nobody holds once the old scene is gone; what the
// new scene holds stays.
TEST_F(Scenes, ASceneChangeReleasesWhatOnlyTheOldSceneHeld) {
    std::vector<std::shared_ptr<int>> cache;
    int purges = 0;
    int token = engine::Resources::addCache("test", [&] {
        ++purges;
        // A use count of 1 means that the cache is the last holder. The callback returns how many
        // entries it dropped.
        return int(std::erase_if(cache, [](const auto& a) { return a.use_count() == 1; }));
    });
    auto holder = [&](engine::Scene& s) {
        // The value is the cache size at creation: 0 for HolderA, then 1 for HolderB, because the
        // first asset is still cached while the second scene is built. That is how the check below
        // tells them apart.
        cache.push_back(std::make_shared<int>(int(cache.size())));
        s.createObject("Holder")->addComponent<Keeper>()->asset = cache.back();
    };
    engine::SceneManager::registerScene("HolderA", 3, holder);
    engine::SceneManager::registerScene("HolderB", 4, holder);
    engine::SceneManager::loadScene("HolderA");
    frames(3);
    ASSERT_EQ(cache.size(), 1u);
    engine::SceneManager::loadScene("HolderB");
    frames(3);
    EXPECT_EQ(cache.size(), 1u) << "the first scene's asset went, the second's stayed";
    EXPECT_EQ(*cache.front(), 1);
    engine::SceneManager::loadScene("One");
    frames(3);
    EXPECT_TRUE(cache.empty());
    EXPECT_GE(purges, 2);
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope.
    engine::Resources::removeCache(token);
}

TEST_F(Scenes, AsyncLoadReportsDoneWhenTheNewSceneIsIn) {
    engine::SceneManager::setAsyncLoadSeconds(0.5f);
    auto op = engine::SceneManager::loadSceneAsync("One");
    // At 60 frames a second, 20 frames are about 0.33 s, short of the 0.5 s load; 15 more make
    // about 0.58 s.
    frames(20);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Test");
    frames(15);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "One");
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndAreFoundByTag) {
    auto* keep = scene().createObject("Keeper");
    keep->tag = "Sound";
    // The child is not marked itself; it survives because its parent is kept.
    scene().createObject("Child", keep);
    engine::SceneManager::dontDestroyOnLoad(keep);
    engine::SceneManager::loadScene("One");
    frames(2);
    EXPECT_TRUE(engine::alive(keep));
    EXPECT_EQ(engine::findWithTag("Sound"), keep);
    EXPECT_NE(keep->find("Child"), nullptr);
}

TEST_F(Scenes, SceneLoadedSignalAndUnknownSceneIsLogged) {
    std::string loaded;
    engine::SceneManager::addSceneLoaded([&](engine::Scene& s) { loaded = s.name(); });
    engine::SceneManager::loadScene("Two");
    frames(1);
    EXPECT_EQ(loaded, "Two");
    // An unknown name is logged and leaves the current scene in place.
    engine::SceneManager::loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Two");
    EXPECT_TRUE(engine::Log::contains("no scene named 'Nowhere'"));
}

TEST_F(Scenes, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    int value = 0;
    std::thread worker([&] { engine::MainThread::post([&] { value = 42; }); });
    // After the join the work has certainly been posted, so the 0 below shows that it was queued
    // and not run on the worker thread.
    worker.join();
    EXPECT_EQ(value, 0);
    frames(1);
    EXPECT_EQ(value, 42);
}

TEST_F(Scenes, TransformHierarchyComposesAndLookAtFacesTheTarget) {
    auto* parent = scene().createObject("P");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.setEulerAngles({0, 90, 0});
    auto* child = scene().createObject("C", parent);
    child->transform.localPosition = {0, 0, 1}; // one unit ahead of the parent
    // The turn maps the child's (0, 0, 1) to (1, 0, 0), and adding the parent's (10, 0, 0) gives
    // (11, 0, 0).
    glm::vec3 p = child->transform.position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f); // yaw +90 turns forward to +X (right)
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    auto* eye = scene().createObject("Eye");
    eye->transform.lookAt({0, 0, -5});
    glm::vec3 f = eye->transform.forward();
    // From the origin, the direction to (0, 0, -5) has unit length at (0, 0, -1), the reverse of
    // the unturned forward +Z.
    EXPECT_NEAR(f.z, -1.0f, 1e-4f);
}

} // namespace
