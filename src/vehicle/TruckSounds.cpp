#include "vehicle/TruckSounds.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace vehicle {
namespace {
constexpr int kRate = 22050;
constexpr int kEngineFrames = kRate; // one second
constexpr int kCrashFrames = int(0.55f * kRate);

// A small deterministic noise source, so the clips are the same on every run.
struct Noise {
    uint32_t state = 0x2545F491u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(UINT32_MAX) * 2.0f - 1.0f;
    }
};

engine::AudioClipPtr makeEngine() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "TruckEngine";
    clip->sampleRate = kRate;
    // Whole cycles of every partial, so the loop joins without a click.
    const float base = 45.0f;
    const int n = kEngineFrames;
    clip->samples.resize(size_t(n));
    Noise noise;
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(kRate);
        float ph = glm::two_pi<float>() * base * t;
        // Firing pulses: a sawtooth-ish stack with a lumpy fourth harmonic.
        float s = 0.55f * std::sin(ph) + 0.3f * std::sin(2 * ph + 0.5f) + 0.18f * std::sin(3 * ph) +
                  0.12f * std::sin(4 * ph + 1.3f) * (0.6f + 0.4f * std::sin(ph * 0.5f));
        low += (noise.next() - low) * 0.08f; // rumble
        clip->samples[size_t(i)] = engine::AudioClip::toPcm(0.5f * (s * 0.8f + low * 0.6f));
    }
    return clip;
}

engine::AudioClipPtr makeCrash() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "TruckCrash";
    clip->sampleRate = kRate;
    const int n = kCrashFrames;
    clip->samples.resize(size_t(n));
    Noise noise;
    float lp = 0.0f;
    float thump = 0.0f, thumpVel = 0.0f;
    float crackle = 0.0f, crackleLow = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(kRate);
        float env = std::exp(-t * 9.0f);
        lp += (noise.next() - lp) * 0.25f;
        // A falling low thump plus clanging metal partials.
        float f = 70.0f + 60.0f * std::exp(-t * 20.0f);
        thumpVel += -thump * (glm::two_pi<float>() * f / kRate) * (glm::two_pi<float>() * f / kRate);
        thump += thumpVel;
        if (i == 0) thump = 1.0f;
        float metal = 0.25f * std::sin(glm::two_pi<float>() * 410.0f * t) * std::exp(-t * 14.0f) +
                      0.18f * std::sin(glm::two_pi<float>() * 733.0f * t) * std::exp(-t * 18.0f);
        // The crunch: sheet metal folding is a burst of crackles, thick at first and thinning out.
        float n = noise.next();
        crackle = std::abs(n) > 1.0f - 0.12f * std::exp(-t * 11.0f) ? n : crackle * 0.86f;
        float bright = crackle - crackleLow;
        crackleLow += (crackle - crackleLow) * 0.35f; // keep what is above the thump's range
        float s = env * (0.6f * lp + 0.5f * thump) + metal + 0.55f * bright * std::exp(-t * 7.0f);
        clip->samples[size_t(i)] = engine::AudioClip::toPcm(std::clamp(s, -1.0f, 1.0f) * 0.9f);
    }
    return clip;
}
} // namespace

engine::AudioClipPtr TruckSounds::engineLoop() {
    // Made when first heard, like the game's own sound bank.
    static engine::AudioClipPtr clip =
        engine::AudioClip::lazy("TruckEngine", kRate, size_t(kEngineFrames), [] { return std::move(makeEngine()->samples); });
    return clip;
}

engine::AudioClipPtr TruckSounds::crash() {
    static engine::AudioClipPtr clip =
        engine::AudioClip::lazy("TruckCrash", kRate, size_t(kCrashFrames), [] { return std::move(makeCrash()->samples); });
    return clip;
}

} // namespace vehicle
