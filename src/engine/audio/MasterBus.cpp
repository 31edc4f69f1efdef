#include "engine/audio/MasterBus.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The share of the way to its target a one-pole smoother moves each frame, for a time constant.
float perFrame(float seconds, int rate) { return 1.0f - std::exp(-1.0f / (seconds * float(rate))); }
} // namespace

MasterBus::MasterBus(int sampleRate)
    : lookahead_(std::max(1, int(std::lround(0.002 * sampleRate)))),
      keyRelease_(perFrame(0.15f, sampleRate)),
      duckAttack_(perFrame(0.04f, sampleRate)),
      duckRelease_(perFrame(0.6f, sampleRate)),
      gainRelease_(perFrame(0.12f, sampleRate)),
      delay_(size_t(lookahead_), {0.0f, 0.0f}),
      minima_(size_t(lookahead_) + 1),
      held_(size_t(lookahead_), 1.0f),
      heldSum_(double(lookahead_)) {}

void MasterBus::process(const float* effects, const float* music, const float* key, int frames, int16_t* out) {
    const size_t L = size_t(lookahead_);
    const size_t cap = minima_.size();
    const float duckFloor = std::pow(10.0f, -kMaxDuckDb / 20.0f);
    for (int f = 0; f < frames; ++f, ++frame_) {
        // The duck follows the key's peaks and lets go over a few tenths of a second.
        key_ = std::max(key[f], key_ - (key_ - key[f]) * keyRelease_);
        float depth = std::clamp((key_ - kKeyStart) / (kKeyFull - kKeyStart), 0.0f, 1.0f);
        float duckTo = 1.0f - (1.0f - duckFloor) * depth;
        duck_ += (duckTo - duck_) * (duckTo < duck_ ? duckAttack_ : duckRelease_);
        float l = effects[2 * f] + music[2 * f] * duck_;
        float r = effects[2 * f + 1] + music[2 * f + 1] * duck_;

        float peak = std::max(std::abs(l), std::abs(r));
        float need = peak > kCeiling ? kCeiling / peak : 1.0f;
        while (minCount_ > 0 && minima_[(minHead_ + minCount_ - 1) % cap].gain >= need) --minCount_;
        minima_[(minHead_ + minCount_) % cap] = {frame_, need};
        ++minCount_;
        while (minima_[minHead_].frame <= frame_ - long(L)) {
            minHead_ = (minHead_ + 1) % cap;
            --minCount_;
        }
        const size_t slot = size_t(frame_ % long(L));
        float least = minima_[minHead_].gain;
        heldSum_ += double(least) - double(held_[slot]);
        held_[slot] = least;
        float glide = float(heldSum_ / double(L));
        // Down at once to the glide (it is already under what is coming), back up slowly.
        gain_ = glide < gain_ ? glide : gain_ + (glide - gain_) * gainRelease_;

        // The frame written lookahead - 1 frames ago comes out now; this one takes its slot after.
        const auto& late = delay_[(slot + 1) % L];
        float outL = late[0] * gain_, outR = late[1] * gain_;
        delay_[slot] = {l, r};
        // The limiter's gain is at or under what each frame needs; this only catches rounding.
        outL = std::clamp(outL, -kCeiling, kCeiling);
        outR = std::clamp(outR, -kCeiling, kCeiling);
        out[2 * f] = int16_t(std::lround(outL * 32767.0f));
        out[2 * f + 1] = int16_t(std::lround(outR * 32767.0f));
    }
    duckSeen_.store(duck_, std::memory_order_relaxed);
    gainSeen_.store(gain_, std::memory_order_relaxed);
}

} // namespace engine
