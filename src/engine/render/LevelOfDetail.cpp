/*
 * Switches an object between three lists of renderers by how large it looks. Each lateUpdate
 * measures the share of the picture, pick turns it into a band, and apply touches the renderers
 * only when the band changes. Without a usable camera the band is Near.
 */
#include "engine/render/LevelOfDetail.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float LevelOfDetail::screenShare(const Camera& camera, float size, float distance) {
    const float halfView = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return size / (2.0f * std::max(distance, 1e-3f) * halfView);
}

void LevelOfDetail::start() { apply(); }

LevelOfDetail::Band LevelOfDetail::pick(float share) const {
    // A band is left only once the share is past its line by the margin, either way.
    auto below = [&](float line, bool beyondNow) { return share < line * (beyondNow ? 1.0f + hysteresis : 1.0f - hysteresis); };
    // With farBelow 0.108 and hysteresis 0.05, Far is entered below 0.1026 and left again at about
    // 0.1134.
    if (below(farBelow, band_ == Band::Far)) return Band::Far;
    if (!middleRenderers.empty() && below(middleBelow, band_ != Band::Near)) return Band::Middle;
    return Band::Near;
}

void LevelOfDetail::lateUpdate() {
    if (!alive(camera_) || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
    Band band = Band::Near;
    if (camera_) band = pick(screenShare(*camera_, size, glm::distance(camera_->transform().position(), transform().position())));
    if (band == band_) return;
    band_ = band;
    apply();
}

void LevelOfDetail::apply() {
    const std::vector<MeshRenderer*>& shown = band_ == Band::Near ? nearRenderers : band_ == Band::Middle ? middleRenderers : farRenderers;
    auto inShown = [&](MeshRenderer* r) { return std::find(shown.begin(), shown.end(), r) != shown.end(); };
    // All three lists are walked and tested for membership, so a renderer shared by two bands
    // stays on whichever list it is met in.
    for (auto* list : {&nearRenderers, &middleRenderers, &farRenderers})
        for (auto* r : *list)
            if (alive(r)) r->setEnabled(inShown(r));
}

} // namespace engine
