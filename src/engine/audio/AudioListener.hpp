#pragma once
#include <glm/glm.hpp>

#include <optional>

namespace engine {

// The ears the world's sounds are placed around: the camera the player looks through.
struct AudioListener {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};

    // How a sound at `at` is heard: how loud in each ear, 0..1, and how muffled, 0 (as it is) to 1
    // (straight behind).
    struct Gains {
        float left = 1.0f;
        float right = 1.0f;
        float muffle = 0.0f;
    };
    // Full volume within `nearDistance`; beyond it the volume falls as nearDistance / distance, down to
    // what it is at `farDistance` and no lower, so the far side of an arena stays faintly heard. The
    // nearer ear keeps the whole volume and the other loses up to kPanDepth of it, by how far to the
    // side the sound is. A sound behind is a little quieter and duller than one in front, so a wreck
    // behind is not mistaken for one ahead.
    Gains place(const glm::vec3& at, float nearDistance, float farDistance) const;

    // The share of its volume the far ear loses for a sound straight to one side.
    static constexpr float kPanDepth = 0.7f;
    // Lost by a sound straight behind.
    static constexpr float kBehindLoss = 0.2f;

    // The main camera, or else the first enabled camera that fills the screen; none without a camera.
    static std::optional<AudioListener> fromCameras();
};

} // namespace engine
