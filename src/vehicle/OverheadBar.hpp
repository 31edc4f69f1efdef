#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace vehicle {

// An opponent's health bar over its truck: it faces the main camera square on whatever the truck does,
// and is sized by its share of the picture's height rather than in metres, so it shrinks with distance
// but never grows past `maxShare` however close the truck comes. The bar runs along its local z
// (`length` metres unscaled); its fill is kept to the left end as it shortens.
class OverheadBar : public engine::Component {
public:
    engine::GameObject* fill = nullptr;
    float height = 4.4f;   // above the truck's origin, straight up whatever its tilt
    float length = 3.1f;
    float maxShare = 0.1f; // of the picture's height, the bar's width on screen up close
    float minShare = 0.025f;
    float halfShareDistance = 15.0f; // the width halves this far from the camera

    // The bar's width on screen, as a share of the picture's height, at `depth` metres in front.
    float shareAt(float depth) const;
    // Sets the bar for `camera` (lateUpdate does it for the main one).
    void face(const engine::Camera& camera);

    void lateUpdate() override;
};

} // namespace vehicle
