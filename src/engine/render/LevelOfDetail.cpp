#include "engine/render/LevelOfDetail.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/glm.hpp>

namespace engine {

void LevelOfDetail::start() { apply(); }

void LevelOfDetail::lateUpdate() {
    if (!alive(camera_) || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
    bool far = far_;
    if (camera_) {
        float d = glm::distance(camera_->transform().position(), transform().position());
        if (far_ && d < farDistance - hysteresis) far = false;
        if (!far_ && d > farDistance + hysteresis) far = true;
    } else {
        far = false;
    }
    if (far == far_) return;
    far_ = far;
    apply();
}

void LevelOfDetail::apply() {
    for (auto* r : nearRenderers)
        if (alive(r)) r->setEnabled(!far_);
    for (auto* r : farRenderers)
        if (alive(r)) r->setEnabled(far_);
}

} // namespace engine
