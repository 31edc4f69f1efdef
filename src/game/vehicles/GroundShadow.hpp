#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace game {

// Lays a truck's soft shadow on the ground under its chassis every frame: flat on whatever slope is
// there, turned with the truck, a hair above the surface so it never fights the floor for a pixel, and
// paler and wider the higher the chassis rides above it. Over a drop with no ground in reach it goes.
class GroundShadow : public engine::Component {
public:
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

private:
    engine::MeshRenderer* renderer_ = nullptr;
    float baseAlpha_ = 1.0f;
    float height_ = 0.0f;
    bool found_ = false;
};

} // namespace game
