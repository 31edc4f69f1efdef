#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The five-star rating dialog: three stars or more open the game's store page, fewer only thank.
class RateSystem : public engine::Component {
public:
    // Pictures of a lit and an unlit star; the tints make the difference when both are the same picture.
    std::string ClickedStar = "star";
    std::string UnclickedStar = "star";
    engine::Color ClickedTint = {1.0f, 0.80f, 0.15f, 1.0f};
    engine::Color UnclickedTint = {0.45f, 0.47f, 0.50f, 0.8f};
    engine::Text* contentText = nullptr;
    int starsRated = 0;
    // Holds the five star images as its first five children, left to right.
    engine::GameObject* Stars = nullptr;
    engine::GameObject* RateUsBox = nullptr;
    engine::GameObject* ThanksBox = nullptr;
    engine::GameObject* SubmitButton = nullptr;

    void starCliked(int index);
    void RateUsSubmit();

    void onEnable() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void lightStars(int count);
};

} // namespace game
