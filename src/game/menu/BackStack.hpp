#pragma once
#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The opened menu panels behind the menu's Back, the newest on top. The menu's controller owns it, so
// it goes with the menu's scene and the panels in it.
class BackStack {
public:
    void push(engine::GameObject* panel);
    // Takes the top panel off; null when empty.
    engine::GameObject* pop();
    // The top panel without taking it; null when empty.
    engine::GameObject* peek() const;
    void clear();
    size_t size() const { return panels_.size(); }
    bool empty() const { return panels_.empty(); }

private:
    std::vector<engine::GameObject*> panels_;
};

} // namespace game
