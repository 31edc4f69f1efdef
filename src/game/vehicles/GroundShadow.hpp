#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class Wiring;
} // namespace engine

namespace game {

// Lays a truck's soft shadow on the ground under its chassis every frame: flat on whatever slope is
// there, turned with the truck, a hair above the surface so it never fights the floor for a pixel, and
// paler and wider the higher the chassis rides above it. Over a drop with no ground in reach it goes.
// With a `glow` material, after dark (a night or dusk sky) the same disc, wider, is a glow added onto the
// floor instead, that sets the truck's dark silhouette against light at no draw more.
class GroundShadow : public engine::Component {
public:
    engine::MaterialPtr glow;
    float glowScale = 1.8f;
    // How strong the glow is under a sky (0: the shadow's sky).
    static float glowStrength(engine::SkyKind sky);

    // The truck it lies under (the shadow's parent when left unset).
    engine::GameObject* truck = nullptr;
    // The chassis height at which the shadow has faded away.
    float fadeHeight = 6.0f;
    // Gap between the shadow and the ground.
    float lift = 0.06f;

    void start() override;
    void lateUpdate() override;
    // Height of the truck above the ground found last frame, and whether any was.
    float height() const { return height_; }
    bool onGround() const { return found_; }

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::MeshRenderer* renderer_ = nullptr;
    engine::MaterialPtr shadow_;
    float baseAlpha_ = 1.0f;
    float height_ = 0.0f;
    bool found_ = false;
};

} // namespace game
