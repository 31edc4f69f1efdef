#pragma once
#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Wiring;
}

namespace game {

// The star rating dialog: choose stars, then Submit; four or more stars ask for the store review.
class RateUSManager : public engine::Component {
public:
    std::vector<engine::GameObject*> filledStars;
    engine::Text* NotNowButtonTxt = nullptr;
    engine::Button* NotNowBtn = nullptr;
    engine::GameObject* parentObj = nullptr;
    int mIndex = 0;

    void onRateClicked(int index);
    void closeButtonPressed();

    void onEnable() override;
    void onDisable() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
