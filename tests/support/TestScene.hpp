#pragma once
// A fresh, empty active scene for tests that step the headless runtime.
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"

#include <functional>
#include <string>

namespace testing_support {

inline engine::Scene& loadTestScene(const std::string& name = "TestScene",
                                    std::function<void(engine::Scene&)> build = {}) {
    engine::SceneManager::registerScene(name, 90, build ? std::move(build) : [](engine::Scene&) {});
    engine::SceneManager::loadScene(name);
    engine::SceneManager::applyPending();
    return *engine::SceneManager::activeScene();
}

inline void resetEngine() {
    engine::Runtime::reset();
    engine::Prefs::close();
    engine::Prefs::deleteAll();
}

// Steps the runtime at 60 frames a second for `seconds` of real time.
inline void runFor(float seconds) {
    int frames = int(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
}

} // namespace testing_support
