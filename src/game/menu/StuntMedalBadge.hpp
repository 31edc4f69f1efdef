#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The medal disc in the corner of a stunt grid tile: the best medal of its course in its metal with
// its initial, hidden while the course has none. It looks again each time the grid shows.
class StuntMedalBadge : public engine::Component {
public:
    int course = 1;
    engine::Image* disc = nullptr;
    engine::Text* initial = nullptr;

    void refresh();
    void onEnable() override { refresh(); }
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
