#pragma once
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM at a fixed rate; the game's sound bank synthesizes it. Kept as the sound device plays
// it, in 16 bits: half of what floats take, for the whole bank some 7 MB. A clip can be made lazily: its
// length is known from the start (playback is tracked by it without a sound device), its samples are
// rendered the first time something needs to hear them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // A made clip's samples, full scale ±32767. A lazy clip's stay empty until pcm() renders them here.
    mutable std::vector<int16_t> samples;

    // A sample in -1..1 as stored (clamped), and back.
    static int16_t toPcm(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
    static std::vector<int16_t> toPcm(std::span<const float> v) {
        std::vector<int16_t> out(v.size());
        std::transform(v.begin(), v.end(), out.begin(), [](float x) { return toPcm(x); });
        return out;
    }
    static float toFloat(int16_t s) { return float(s) / 32767.0f; }

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // `render` is called at most once, on whichever thread first asks, and must give `frames` samples.
    static std::shared_ptr<AudioClip> lazy(std::string name, int sampleRate, size_t frames,
                                           std::function<std::vector<int16_t>()> render);

    size_t frames() const { return lazy_ ? lazy_->frames : samples.size(); }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
    // True once the samples exist (always for a made clip).
    bool ready() const { return !lazy_ || lazy_->made.load(std::memory_order_acquire); }
    // The samples, rendered first if this lazy clip has not been yet (blocks while another thread
    // renders it).
    const std::vector<int16_t>& pcm() const;

private:
    struct Lazy {
        size_t frames = 0;
        std::function<std::vector<int16_t>()> render;
        std::mutex lock;
        std::atomic<bool> made{false};
    };
    std::unique_ptr<Lazy> lazy_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
