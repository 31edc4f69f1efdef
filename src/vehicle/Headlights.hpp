#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/RenderSettings.hpp"

namespace engine {
class GameObject;
}

namespace vehicle {

struct TruckParts;

// A truck's headlights on night levels: two glows at the nose and a pool of light on the ground ahead,
// drawn as additive pictures (no light for the shaders to loop over). They ride on the intact model,
// so a wreck's go out with it. After dark (at night, and fainter at dusk) a glow on the floor round the
// truck, red round an opponent and white round the player's, sets its dark silhouette against light.
class Headlights : public engine::Component {
public:
    // Fits the lamps to the front of the truck's body; they stay dark until a night sky is set.
    static Headlights* fit(const TruckParts& parts);
    void update() override;
    bool lit() const;

    // How strong the glow round the truck is under each sky (0: none).
    static float haloStrength(engine::SkyKind sky);

    engine::GameObject* lamps = nullptr;
    engine::GameObject* halo = nullptr;

private:
    float haloShown_ = -1.0f;
};

} // namespace vehicle
