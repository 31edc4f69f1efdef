#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
class Wiring;
} // namespace engine

namespace vehicle {
class TruckController;
}

namespace game {

// The repair button (R on the keyboard, the left shoulder on a gamepad): pressing it asks the player
// truck's controller to undo its dents over the next frames, and `repairingMark` shows while it works.
// Health is not changed, and letting go does not stop a repair under way.
class RepairVehcile : public engine::Component {
public:
    // Kept in the scene data for the button's look; the truck is found by its tag at each press.
    engine::GameObject* repairIcon = nullptr;
    vehicle::TruckController* vehicleController = nullptr;
    engine::GameObject* repairingMark = nullptr;

    void ondownRepair();
    void OnUpReapiar() {}

    void start() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Button* button_ = nullptr;
    bool wasPressed_ = false;
    // Real time until which the mark stays up, so that even a truck without dents answers the press.
    float markUntil_ = 0.0f;
};

} // namespace game
