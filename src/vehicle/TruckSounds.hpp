#pragma once
#include "engine/audio/AudioClip.hpp"

namespace vehicle {

// The truck package's own sounds, synthesized once and shared: a loopable engine tone (its pitch is
// raised with speed by the controller) and a low metal crunch for crashes.
class TruckSounds {
public:
    static engine::AudioClipPtr engineLoop();
    static engine::AudioClipPtr crash();
};

} // namespace vehicle
