#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// Called by the opening cut scene's clips: switches the cut-scene camera to its second move, and at the
// end hands over from the animated trucks to the drivable ones.
class AnimationEventScript : public engine::Component {
public:
    engine::GameObject* CameraAnim = nullptr;
    engine::GameObject* CarAnimation = nullptr;
    // The drivable truck (or group of trucks) that takes the animated one's place.
    engine::GameObject* Vehicle_to_active = nullptr;

    void Enable_camera_animator();
    // Once only: a skip after the clip's own cue leaves the trucks as the cue left them.
    void Diable_CutsceneObjects();

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    bool handedOver_ = false;
};

} // namespace game
