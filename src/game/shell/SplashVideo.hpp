#pragma once
#include "engine/core/Component.hpp"

#include <array>

namespace game {

// The intro scene's controller: plays the first selected intro card, then opens the splash scene.
class SplashVideo : public engine::Component {
public:
    // The five intro cards, in order; the first one set wins.
    bool studioIntro = true;
    bool publisherIntro = false;
    bool partnerIntro = false;
    bool seasonIntro = false;
    bool trailerIntro = false;

    static constexpr float kStudioIntroSeconds = 2.5f;
    struct Card {
        const char* title;
        float seconds;
    };
    // The cards in the order of the flags above.
    static const std::array<Card, 5>& cards();

    void onEnable() override;

private:
    engine::Routine PlayIntro();
    bool played_ = false;
};

} // namespace game
