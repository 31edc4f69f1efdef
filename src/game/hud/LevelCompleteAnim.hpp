#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
class Wiring;
}

namespace game {

// Slides the three buttons of the level-complete dialog in, one after the other, the first time the
// dialog opens. They start off their place; their final anchored x is 0.
class LevelCompleteAnim : public engine::Component {
public:
    engine::RectTransform* next = nullptr;
    engine::RectTransform* restart = nullptr;
    engine::RectTransform* home = nullptr;

    static constexpr float kSlideSeconds = 0.8f;

    void onEnable() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine SlideIn();
    bool played_ = false;
};

} // namespace game
