#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/MadeOrderList.hpp"
#include "engine/render/RenderList.hpp"

#include <glm/glm.hpp>

namespace engine {

// A view into the scene. Enabled cameras draw in depth order; a camera with a viewport smaller than
// the screen is drawn as a picture-in-picture (the rear-view mirror).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;
    // Normalised viewport: x, y (from bottom left), width, height.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool clearToSky = true;
    Color background = Color::rgb(30, 30, 40);
    // Shows the picture mirrored left to right (rear view).
    bool mirror = false;

    // The first enabled camera tagged "MainCamera", from the RenderList's cameras (no search of the
    // scene, so it is cheap to ask every frame).
    static Camera* main();
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    // Engine internals: its place in the RenderList.
    const long renderOrder = nextMadeOrder();
};

} // namespace engine
