#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Mesh.hpp"

namespace engine {
class Camera;
class GameObject;
class Wiring;
} // namespace engine

namespace vehicle {

// An opponent's health bar over its truck: it faces the main camera square on whatever the truck does,
// and is sized by its share of the picture's height rather than in metres, so it shrinks with distance
// but never grows past `maxShare` however close the truck comes. The bar runs along its local z
// (`kLength` metres unscaled). Frame and fill are one mesh, one draw: the fill's share is the local z
// scale of the `fill` object (what the health rule sets), and its vertices follow it from the left end.
class OverheadBar : public engine::Component {
public:
    static constexpr float kLength = 3.1f;
    engine::GameObject* fill = nullptr;
    float height = 4.4f; // above the truck's origin, straight up whatever its tilt
    float maxShare = 0.1f; // of the picture's height, the bar's width on screen up close
    float minShare = 0.025f;
    float halfShareDistance = 15.0f; // the width halves this far from the camera

    // The bar on `frame` (its mesh and renderer too), its fill's share read from `fill`.
    static OverheadBar* attach(engine::GameObject& frame, engine::GameObject& fill);
    // The bar's width on screen, as a share of the picture's height, at `depth` metres in front.
    float shareAt(float depth) const;
    // Sets the bar for `camera` (lateUpdate does it for the main one).
    void face(const engine::Camera& camera);
    // The fill's vertices in the bar's mesh: from here to its end.
    size_t fillBegin() const { return fillBegin_; }

    void lateUpdate() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void showShare(float share);
    engine::MeshPtr mesh_;
    std::vector<glm::vec3> fillFull_;
    size_t fillBegin_ = 0;
    float shown_ = -1.0f;
};

} // namespace vehicle
