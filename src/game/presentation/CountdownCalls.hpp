#pragma once
#include "engine/audio/AudioClip.hpp"

#include <string_view>

namespace game {

// The four calls of the stunt countdown, synthesized: "three", "two" and "one" as falling vowel-like
// horn calls a step apart, "go" as a bright rising chord.
class CountdownCalls {
public:
    // Null for a word that is not a call.
    static engine::AudioClipPtr clip(std::string_view word);
};

} // namespace game
