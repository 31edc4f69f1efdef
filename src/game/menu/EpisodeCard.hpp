#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class Wiring;
} // namespace engine

namespace game {

// An arena episode's card: its band, padlock, stars and progress line say whether the episode is
// locked, open or complete by the saved levels, each time the card shows and when the menu asks again
// (a level unlocked while it shows).
class EpisodeCard : public engine::Component {
public:
    int episode = 1;
    engine::Image* band = nullptr;
    engine::GameObject* padlock = nullptr;
    engine::GameObject* stars = nullptr;
    engine::Text* progress = nullptr;

    void refresh();
    void onEnable() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
