#pragma once
// A scene made by the test, stepped at 60 frames a second, on a fresh runtime and an empty save store.
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace game::testing {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }
    // Builds the scene now (its objects awake); start runs on the first step.
    void open(std::function<void(engine::Scene&)> builder) {
        engine::SceneManager::registerScene("FixtureScene", 40, std::move(builder));
        engine::SceneManager::loadScene("FixtureScene");
        engine::SceneManager::applyPending();
    }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    void run(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

} // namespace game::testing
