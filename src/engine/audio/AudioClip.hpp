#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Mono PCM samples in -1..1 at a fixed rate; the game's sound bank synthesizes them. A clip can be made
// lazily: its length is known from the start (playback is tracked by it without a sound device), its
// samples are rendered the first time something needs to hear them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // A made clip's samples. A lazy clip's stay empty until pcm() renders them into here.
    mutable std::vector<float> samples;

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // `render` is called at most once, on whichever thread first asks, and must give `frames` samples.
    static std::shared_ptr<AudioClip> lazy(std::string name, int sampleRate, size_t frames,
                                           std::function<std::vector<float>()> render);

    size_t frames() const { return lazy_ ? lazy_->frames : samples.size(); }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
    // True once the samples exist (always for a made clip).
    bool ready() const { return !lazy_ || lazy_->made.load(std::memory_order_acquire); }
    // The samples, rendered first if this lazy clip has not been yet (blocks while another thread
    // renders it).
    const std::vector<float>& pcm() const;

private:
    struct Lazy {
        size_t frames = 0;
        std::function<std::vector<float>()> render;
        std::mutex lock;
        std::atomic<bool> made{false};
    };
    std::unique_ptr<Lazy> lazy_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
