#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace vehicle {

// The on-screen pedals and steering of the player's truck: buttons `Gas`, `Brake`, `Left`, `Right` and
// `Handbrake`, read through their pressed flag. The keyboard (arrows or WASD, Space for the handbrake)
// and a gamepad give the same inputs.
class DrivingButtons : public engine::Component {
public:
    engine::Button* Gas = nullptr;
    engine::Button* Brake = nullptr;
    engine::Button* Left = nullptr;
    engine::Button* Right = nullptr;
    engine::Button* Handbrake = nullptr;

    // Builds the five buttons under a canvas object: steering bottom left, pedals bottom right.
    static DrivingButtons* create(engine::GameObject* canvas);

    float gas() const;
    float brake() const;
    float steer() const;
    float handbrake() const;

    // The player's inputs from these buttons (when given), the keyboard and the gamepad together.
    static void read(const DrivingButtons* buttons, float& gas, float& brake, float& steer, float& handbrake);

private:
    static bool held(const engine::Button* b);
};

} // namespace vehicle
