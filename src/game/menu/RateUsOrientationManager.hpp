#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// Shows the portrait or the landscape variant of a dialog to match the screen when it opens.
class RateUsOrientationManager : public engine::Component {
public:
    engine::GameObject* LandscapeDialog = nullptr;
    engine::GameObject* PortraitDialog = nullptr;

    void onEnable() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
