#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// A backdrop truck of the menu: its first collision switches off its driving AI and lowers its engine
// tone, and three seconds later the menu camera takes a different first target.
class MainMenu3D : public engine::Component {
public:
    engine::GameObject* AnotherCar = nullptr;

    bool collided() const { return isCollison; }

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine StartCamraRotation();

    engine::GameObject* Menu = nullptr;
    bool isCollison = false;
};

} // namespace game
