#pragma once
#include "engine/core/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

// Every engine module at its first-run state, an in-memory save store and an empty scene to build in.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::close();
        engine::Prefs::deleteAll();
        engine::SceneManager::registerScene("Test", 99, [](engine::Scene&) {});
        engine::SceneManager::loadScene("Test");
        engine::SceneManager::applyPending();
    }
    void TearDown() override { engine::Runtime::reset(); }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
};
