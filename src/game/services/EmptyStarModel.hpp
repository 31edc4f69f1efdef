#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Wiring;
}

namespace game {

class RateUSManager;

// One star button of the rating dialog.
class EmptyStarModel : public engine::Component {
public:
    RateUSManager* manager = nullptr;
    int currentIndex = 1;

    void onRateClicked();
    void onEnable() override;
    void onDisable() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
