#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class Wiring;
} // namespace engine

namespace vehicle {

class TruckController;

// The speed read-out of the player's truck: km/h in large digits, a bar, and "R" in reverse; 0 while
// no wheel is on the ground or the truck lies on its side or roof.
class Dashboard : public engine::Component {
public:
    engine::Text* speedText = nullptr;
    engine::Text* gearText = nullptr;
    engine::Image* speedBar = nullptr;
    TruckController* truck = nullptr;

    // Bottom centre of `canvas`; `scale` draws it smaller (a seat's half of a split screen).
    static Dashboard* create(engine::GameObject* canvas, float scale = 1.0f);
    void update() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace vehicle
