#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace vehicle {

struct TruckParts;

// A truck's headlights on night levels: two glows at the nose and a pool of light on the ground ahead,
// drawn as additive pictures (no light for the shaders to loop over). They ride on the intact model,
// so a wreck's go out with it.
class Headlights : public engine::Component {
public:
    // Fits the lamps to the front of the truck's body; they stay dark until a night sky is set.
    static Headlights* fit(const TruckParts& parts);
    void update() override;
    bool lit() const;

    engine::GameObject* lamps = nullptr;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace vehicle
