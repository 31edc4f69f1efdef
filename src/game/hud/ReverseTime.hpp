#pragma once
#include "engine/core/Component.hpp"

#include <functional>

namespace engine {
class Text;
class Wiring;
}

namespace game {

// The five-second countdown of the revive offer, in real time so a paused game does not stop it; when
// it runs out the offer hides itself and the level is lost. The revive video, once asked for, holds the
// count while it is on screen (other adverts, such as the pause interstitial, do not).
class ReverseTime : public engine::Component {
public:
    engine::Text* timerTxt = nullptr;
    // Wired where the interface is built: whether the player asked for the revive video, and what
    // happens when the count runs out (the level is lost).
    std::function<bool()> reviveVideoRequested;
    std::function<void()> timeUp;

    int secondsLeft() const { return counter; }

    void start() override;
    void onEnable() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine Count();
    bool reviveVideoOnScreen() const;

    int counter = 5;
    bool timeUp_ = false;
};

} // namespace game
