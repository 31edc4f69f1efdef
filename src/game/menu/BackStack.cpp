#include "game/menu/BackStack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"

#include <algorithm>

namespace game {

BackStack::Stack BackStack::stack;

void BackStack::Stack::push(engine::GameObject* panel) {
    if (!panel) return;
    // The stack outlives scenes; panels of a scene that unloads are dropped with it, so a later Back
    // never reaches a freed object.
    if (unloadToken_ == 0)
        unloadToken_ = engine::SceneManager::addSceneUnloading([this](engine::Scene& s) {
            std::erase_if(panels_, [&](engine::GameObject* p) { return &p->scene() == &s; });
        });
    panels_.push_back(panel);
}

engine::GameObject* BackStack::Stack::pop() {
    if (panels_.empty()) return nullptr;
    auto* top = panels_.back();
    panels_.pop_back();
    return top;
}

engine::GameObject* BackStack::Stack::peek() const { return panels_.empty() ? nullptr : panels_.back(); }

void BackStack::Stack::clear() { panels_.clear(); }

static engine::ResetHook backStackReset([] { BackStack::stack = {}; });

} // namespace game
