#pragma once
#include "engine/core/Component.hpp"

#include <vector>

namespace engine {

class Camera;
class MeshRenderer;

// Draws an object's detailed renderers while it looks big through a camera that draws (the main one,
// or either player's in a split screen), its middle ones when it is smaller on screen and its plain
// ones when it is small, so a crowded arena costs fewer triangles.
// The pick is by the share of the picture's height that `size` metres fill at the object's distance, so
// a narrower lens keeps the detail further out. Only renderers change; the objects, their meshes and
// everything that reads them stay as they are. A renderer may be in more than one band.
class LevelOfDetail : public Component {
public:
    enum class Band { Near, Middle, Far };

    std::vector<MeshRenderer*> nearRenderers;
    std::vector<MeshRenderer*> middleRenderers;
    std::vector<MeshRenderer*> farRenderers;
    // The object's longest side, and the shares of the picture's height under which the middle and the
    // far renderers take over (with a 60 degree lens and 5 m: about 14 m and 40 m away).
    float size = 5.0f;
    float middleBelow = 0.3f;
    float farBelow = 0.108f;
    // Either side of each switch, as a share of it, so an object on the line does not flicker.
    float hysteresis = 0.05f;

    Band band() const { return band_; }
    bool isFar() const { return band_ == Band::Far; }
    // The share of a picture's height that `size` metres fill at `distance` through `camera`.
    static float screenShare(const Camera& camera, float size, float distance);

    void start() override;
    void lateUpdate() override;

private:
    Band pick(float share) const;
    void apply();
    Band band_ = Band::Near;
};

} // namespace engine
