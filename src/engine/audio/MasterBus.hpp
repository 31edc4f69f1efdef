#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

// The last stage of the mix. The music is ducked a few dB while loud effects sound (the key: the level
// of the sources that duck it) and comes back slowly; then a look-ahead peak limiter holds the sum
// under kCeiling. The limiter's output runs lookahead() frames behind its input, so its gain is already
// down when a peak arrives: no clipped edges, and a single hit does not pump the rest of the mix.
class MasterBus {
public:
    // The loudest sample let out, of full scale (-1 dBFS).
    static constexpr float kCeiling = 0.891f;
    // The most the music is ducked, reached when the key reaches kKeyFull.
    static constexpr float kMaxDuckDb = 6.0f;
    // From -10 dBFS: a knock or a scrape leaves the music alone, a hard crash near the camera or an
    // explosion ducks it all the way.
    static constexpr float kKeyStart = 0.3f;
    static constexpr float kKeyFull = 0.75f;
    static constexpr int kMaxBlock = 256;

    explicit MasterBus(int sampleRate = 44100);

    // One block of at most kMaxBlock frames: `effects` and `music` interleaved stereo, `key` one value a
    // frame. Writes interleaved 16-bit stereo to `out`.
    void process(const float* effects, const float* music, const float* key, int frames, int16_t* out);

    int lookahead() const { return lookahead_; }
    // Gains at the end of the last block, 1 for none: the music's duck and the limiter's (safe to read
    // from another thread).
    float musicGain() const { return duckSeen_.load(std::memory_order_relaxed); }
    float limiterGain() const { return gainSeen_.load(std::memory_order_relaxed); }

private:
    int lookahead_;
    float keyRelease_, duckAttack_, duckRelease_, gainRelease_;
    float key_ = 0.0f;
    float duck_ = 1.0f;
    float gain_ = 1.0f;
    std::atomic<float> duckSeen_{1.0f}, gainSeen_{1.0f};
    long frame_ = 0;
    // The signal on its way through the look-ahead, and the gain it needs: the least a frame in the last
    // `lookahead_` frames needs (a queue of rising minima), then averaged over as many frames, so the
    // gain glides down ahead of a peak and is at or below what the peak needs when it comes out.
    std::vector<std::array<float, 2>> delay_;
    struct Need {
        long frame;
        float gain;
    };
    std::vector<Need> minima_;
    size_t minHead_ = 0, minCount_ = 0;
    std::vector<float> held_;
    double heldSum_ = 0.0;
};

} // namespace engine
