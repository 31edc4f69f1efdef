#pragma once
#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The garage's show: the model on display stands three-quarters to the camera on a turntable that turns
// slowly, and its name shows above it. A new model starts again from the three-quarter view.
class GarageTurntable : public engine::Component {
public:
    // The garage's model slots (one is shown at a time) and the platform that turns with them.
    engine::GameObject* container = nullptr;
    engine::GameObject* platform = nullptr;
    engine::Text* nameLabel = nullptr;
    std::vector<std::string> names;
    // Yaw (degrees) of a model's first look, and how fast it turns after.
    float startYaw = 0.0f;
    float degreesPerSecond = 12.0f;

    int shownIndex() const { return shown_; }
    float yaw() const { return yaw_; }

    void lateUpdate() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    int shown_ = -1;
    float yaw_ = 0.0f;
};

} // namespace game
