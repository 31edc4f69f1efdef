#include "game/menu/BackStack.hpp"

namespace game {

void BackStack::push(engine::GameObject* panel) {
    if (panel) panels_.push_back(panel);
}

engine::GameObject* BackStack::pop() {
    if (panels_.empty()) return nullptr;
    auto* top = panels_.back();
    panels_.pop_back();
    return top;
}

engine::GameObject* BackStack::peek() const { return panels_.empty() ? nullptr : panels_.back(); }

void BackStack::clear() { panels_.clear(); }

} // namespace game
