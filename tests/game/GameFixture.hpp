#pragma once
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/scenes/GameScenes.hpp"

#include <gtest/gtest.h>

// The whole game registered, every module at its first-run state and an empty in-memory save store.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::close();
        engine::Prefs::deleteAll();
        game::registerGameScenes();
    }
    void TearDown() override {
        expectWired();
        engine::Runtime::reset();
    }
    // Every scene the test built had each reference its components require (each one missing is also
    // in the log with its component and object).
    static void expectWired() {
        for (const auto& fault : engine::SceneManager::wiringFaults()) ADD_FAILURE() << fault.describe();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    // Runs until the scene is active; false after `timeout` seconds.
    bool runUntilScene(const std::string& name, float timeout = 30.0f) {
        for (int i = 0; i < int(timeout * 60); ++i) {
            if (engine::SceneManager::activeSceneName() == name) return true;
            frames(1);
        }
        return engine::SceneManager::activeSceneName() == name;
    }
    void load(const std::string& name) {
        engine::SceneManager::loadScene(name);
        engine::SceneManager::applyPending();
    }
};
