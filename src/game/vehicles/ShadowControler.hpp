#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace vehicle {
class TruckController;
}

namespace game {

// Shows a truck's flat shadow only while its front-left wheel touches the ground, looked at every
// fourth frame: a jumping truck loses its shadow within four frames.
class ShadowControler : public engine::Component {
public:
    vehicle::TruckController* truck = nullptr;
    engine::GameObject* shadow = nullptr;

    void start() override;
    void update() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
