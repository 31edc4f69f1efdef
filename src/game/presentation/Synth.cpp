/*
 * Renders sounds sample by sample into a mono float buffer and turns the result into a clip. The
 * constructor fixes the length; add() and chord() then mix notes in, the filters, swell() and
 * normalize() work on the whole mix so far, and finish() hands it over. The order of calls
 * therefore shapes the sound: a filter does not reach notes added after it. While a LengthOnly
 * lives, the buffer stays empty and these steps do nothing.
 */
#include "game/presentation/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The share of the gap to the input that a one-pole filter closes per sample: 1000 Hz at 44100
// gives about 0.133. Higher cutoffs come closer to 1, which passes the input through.
float onePoleCoefficient(float cutoffHz, int rate) { return 1.0f - std::exp(-kTau * cutoffHz / float(rate)); }
} // namespace

// Half a second at 44100 gives 22050 frames, and even a zero length gives one. Seed 0 becomes 1,
// because xorshift would stay at zero forever.
Synth::Synth(float seconds, bool loop, uint32_t seed, int sampleRate)
    : frames_(size_t(std::max(1.0f, seconds * float(sampleRate)))), rate_(sampleRate), loop_(loop),
      rng_(seed ? seed : 1) {
    if (!measuring_) buf_.assign(frames_, 0.0f);
}

float Synth::random01() {
    // xorshift32: the same clip every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void Synth::add(const Note& n) {
    if (buf_.empty()) return; // only measuring
    const long total = long(buf_.size());
    const long first = long(std::lround(n.start * float(rate_)));
    const long count = long(n.length * float(rate_));
    if (count <= 0 || n.freq <= 0.0f) return;
    const float f1 = n.freqEnd > 0.0f ? n.freqEnd : n.freq;
    const float lpA = n.lowpass > 0.0f ? onePoleCoefficient(n.lowpass, rate_) : 1.0f;
    const float hpA = n.highpass > 0.0f ? onePoleCoefficient(n.highpass, rate_) : 0.0f;
    // Glide and decay advance by a constant factor per sample, which keeps pow/exp out of the loop.
    const float glideStep = std::pow(f1 / n.freq, 1.0f / float(count));
    const float decayStep = n.decay > 0.0f ? std::exp(-n.decay / float(rate_)) : 1.0f;
    const long attackSamples = long(n.attack * float(rate_));
    float f = n.freq, decayGain = 1.0f;
    float phase = 0.0f, lp = 0.0f, hpLow = 0.0f;
    for (long i = 0; i < count; ++i, f *= glideStep) {
        long at = first + i;
        // In a one-second loop at 44100, sample 44110 of a note lands on 10; without looping the
        // note is cut off at the end.
        if (at >= total) {
            if (!loop_) break;
            at %= total;
        }
        if (at < 0) continue;
        const float t = float(i) / float(rate_);
        float fi = f;
        if (n.vibratoDepth > 0.0f) fi *= std::exp2(n.vibratoDepth / 12.0f * std::sin(kTau * n.vibratoHz * t));
        // The phase is summed up rather than computed from the time, so glides and vibrato change
        // the pitch without a jump in the wave.
        phase += fi / float(rate_);
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (n.wave) {
        case Wave::Sine: s = std::sin(kTau * phase); break;
        case Wave::Triangle: s = 4.0f * std::abs(phase - 0.5f) - 1.0f; break;
        case Wave::Square: s = phase < 0.5f ? 1.0f : -1.0f; break;
        case Wave::Saw: s = 2.0f * phase - 1.0f; break;
        case Wave::Noise: s = 2.0f * random01() - 1.0f; break;
        }
        lp += lpA * (s - lp);
        s = lp;
        if (hpA > 0.0f) {
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        float env = i < attackSamples ? float(i) / float(attackSamples) : 1.0f;
        if (i > attackSamples) decayGain *= decayStep;
        env *= decayGain;
        const float left = n.length - t;
        if (n.release > 0.0f && left < n.release) env *= std::max(0.0f, left / n.release);
        buf_[size_t(at)] += s * env * n.amp;
    }
}

void Synth::chord(Note n, std::initializer_list<float> freqs) {
    for (float f : freqs) {
        n.freq = f;
        add(n);
    }
}

void Synth::lowpass(float cutoffHz) {
    const float a = onePoleCoefficient(cutoffHz, rate_);
    float y = 0.0f;
    // A loop warms the filter on one pass so the second pass meets its own tail at the seam.
    for (int pass = loop_ ? 0 : 1; pass < 2; ++pass)
        for (auto& s : buf_) {
            y += a * (s - y);
            if (pass == 1) s = y;
        }
}

void Synth::highpass(float cutoffHz) {
    const float a = onePoleCoefficient(cutoffHz, rate_);
    float low = 0.0f;
    for (int pass = loop_ ? 0 : 1; pass < 2; ++pass)
        for (auto& s : buf_) {
            low += a * (s - low);
            if (pass == 1) s -= low;
        }
}

// Gain starts at 1 and is lowest at half a period: a depth of 0.4 goes down to 0.6. A loop stays
// seamless when its length is a whole number of periods.
void Synth::swell(float period, float depth) {
    for (size_t i = 0; i < buf_.size(); ++i) {
        float t = float(i) / float(rate_);
        buf_[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(kTau * t / period));
    }
}

void Synth::normalize(float peak) {
    float m = 0.0f;
    for (float s : buf_) m = std::max(m, std::abs(s));
    // A silent or empty mix has no peak to divide by and stays as it is.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (auto& s : buf_) s *= k;
}

engine::AudioClipPtr Synth::finish(std::string name) {
    if (buf_.empty()) return engine::AudioClip::lazy(std::move(name), rate_, frames_, nullptr);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate_;
    clip->samples = engine::AudioClip::toPcm(buf_);
    // Swapping with an empty buffer gives the memory back at once, which clear() would not; the
    // synth holds no samples afterwards.
    Buffer().swap(buf_);
    return clip;
}

} // namespace game
