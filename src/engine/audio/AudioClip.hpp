#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono PCM samples in -1..1 at a fixed rate; the game's sound bank synthesizes them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
