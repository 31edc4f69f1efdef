#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

// A trigger volume of a stunt course. Tagged "Fall" it is a fall zone that fails the level; any other
// tag makes it the finish, which lights the fireworks and completes the level. Only the player truck's
// sensor (tag "PlayerCheck") sets either off.
class LevelCompleteCheckPoint : public engine::Component {
public:
    engine::GameObject* firWorks = nullptr;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
