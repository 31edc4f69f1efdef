#pragma once
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <functional>

// Loads a one-off scene built by the test and steps the headless runtime at 60 frames a second.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }
    void TearDown() override { engine::Runtime::reset(); }

    engine::Scene& load(std::function<void(engine::Scene&)> build) {
        engine::SceneManager::registerScene("RenderTest", 90, std::move(build));
        engine::SceneManager::loadScene("RenderTest");
        engine::Runtime::step(1 / 60.0f);
        return *engine::SceneManager::activeScene();
    }
    static void run(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) engine::Runtime::step(1 / 60.0f);
    }
};
