#pragma once
#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The program-wide stack of opened menu panels behind the menu's Back.
class BackStack {
public:
    class Stack {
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
        int unloadToken_ = 0;
    };

    static Stack stack;
};

} // namespace game
