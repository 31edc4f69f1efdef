#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
class Wiring;
} // namespace engine

namespace vehicle {

// The on-screen pedals and steering of the player's truck: buttons `Gas`, `Brake`, `Left`, `Right` and
// `Handbrake`, read through their pressed flag, and `Flip`, which sets a truck on its side or roof back
// on its wheels. The keyboard (arrows or WASD, Space for the handbrake, F to flip) and a gamepad give
// the same inputs.
class DrivingButtons : public engine::Component {
public:
    engine::Button* Gas = nullptr;
    engine::Button* Brake = nullptr;
    engine::Button* Left = nullptr;
    engine::Button* Right = nullptr;
    engine::Button* Handbrake = nullptr;
    engine::Button* Flip = nullptr;

    // Builds the five buttons under a canvas object: steering bottom left, pedals bottom right;
    // `scale` draws them smaller (a seat's half of a split screen).
    static DrivingButtons* create(engine::GameObject* canvas, float scale = 1.0f);

    float gas() const;
    float brake() const;
    float steer() const;
    float handbrake() const;

    // Seat `seat`'s inputs from these buttons (when given), its keys and its gamepad together (with
    // one player, every key and pad: engine::Input).
    static void read(const DrivingButtons* buttons, int seat, float& gas, float& brake, float& steer, float& handbrake);
    // The flip button was clicked or the seat's flip key went down since the last call (once per press).
    static bool flipPressed(DrivingButtons* buttons, int seat);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    static bool held(const engine::Button* b);
    bool flipClicked_ = false;
};

} // namespace vehicle
