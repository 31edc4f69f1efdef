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

    // A long piece heard through a ring of `ringFrames` samples that the mixer keeps written a little
    // ahead of where it reads (keepAhead, heardAt), so a minute of music holds a few seconds of samples.
    // `render(from, out)` writes the piece from frame `from` of a play on (0 is its top; past `frames`
    // it has looped round); one play's calls come in order, a new play may start over anywhere. The
    // ring goes round, so it is heard as a loop; pcm() writes its first stretch (and `samples` is the
    // ring), so a play can start as soon as the clip is ready.
    using StreamRender = std::function<void(uint64_t from, std::span<int16_t> out)>;
    static std::shared_ptr<AudioClip> streamed(std::string name, int sampleRate, size_t frames, size_t ringFrames,
                                               StreamRender render);
    bool isStreamed() const { return stream_ != nullptr; }
    // The mixer, on the game's thread before it hands the voices over: the ring written on up to half
    // of it past where play `play` is heard now, from `startPhase` on when the play is a new one.
    void keepAhead(unsigned play, double startPhase) const;
    // The mixer, on the device's thread after each block: where play `play` reads the ring now.
    void heardAt(unsigned play, double phase) const;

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
    struct Stream {
        size_t ring = 0;
        StreamRender render;
        std::mutex lock;
        std::atomic<unsigned> play{0};
        // Frames of the play written so far: the ring holds frames [written - ring, written).
        uint64_t written = 0;
        std::atomic<size_t> heard{0};
    };
    std::unique_ptr<Lazy> lazy_;
    std::unique_ptr<Stream> stream_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
