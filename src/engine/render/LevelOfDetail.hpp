#pragma once
#include "engine/core/Component.hpp"

#include <vector>

namespace engine {

class Camera;
class MeshRenderer;

// Draws an object's detailed renderers near the main camera and its plain ones beyond `farDistance`
// (measured from this object), so a crowded arena costs fewer triangles. Only renderers change; the
// objects, their meshes and everything that reads them stay as they are.
class LevelOfDetail : public Component {
public:
    std::vector<MeshRenderer*> nearRenderers;
    std::vector<MeshRenderer*> farRenderers;
    float farDistance = 40.0f;
    // Metres either side of the switch, so a truck on the line does not flicker.
    float hysteresis = 2.0f;

    bool isFar() const { return far_; }

    void start() override;
    void lateUpdate() override;

private:
    void apply();
    Camera* camera_ = nullptr;
    bool far_ = false;
};

} // namespace engine
