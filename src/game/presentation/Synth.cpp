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

float Synth::random01(uint32_t& state) {
    // xorshift32: the same clip every run.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state & 0xFFFFFF) / float(0xFFFFFF);
}

float Synth::random01() { return random01(rng_); }

Synth::Voice::Voice(const Note& n, int rate, uint32_t* rng)
    : n_(n), rng_(rng), rate_(float(rate)), lpA_(n.lowpass > 0.0f ? onePoleCoefficient(n.lowpass, rate) : 1.0f),
      hpA_(n.highpass > 0.0f ? onePoleCoefficient(n.highpass, rate) : 0.0f), glideStep_(1.0f),
      decayStep_(n.decay > 0.0f ? std::exp(-n.decay / float(rate)) : 1.0f), count_(long(n.length * float(rate))),
      attack_(long(n.attack * float(rate))), f_(n.freq) {
    if (n.freq <= 0.0f) count_ = 0;
    // Glide and decay advance by a constant factor per sample, which keeps pow/exp out of the loop.
    if (count_ > 0) glideStep_ = std::pow((n.freqEnd > 0.0f ? n.freqEnd : n.freq) / n.freq, 1.0f / float(count_));
}

void Synth::Voice::skip() {
    ++i_;
    f_ *= glideStep_;
}

float Synth::Voice::next() {
    if (i_ >= count_) return 0.0f;
    const float t = float(i_) / rate_;
    float fi = f_;
    if (n_.vibratoDepth > 0.0f) fi *= std::exp2(n_.vibratoDepth / 12.0f * std::sin(kTau * n_.vibratoHz * t));
    phase_ += fi / rate_;
    phase_ -= std::floor(phase_);
    float s = 0.0f;
    switch (n_.wave) {
    case Wave::Sine: s = std::sin(kTau * phase_); break;
    case Wave::Triangle: s = 4.0f * std::abs(phase_ - 0.5f) - 1.0f; break;
    case Wave::Square: s = phase_ < 0.5f ? 1.0f : -1.0f; break;
    case Wave::Saw: s = 2.0f * phase_ - 1.0f; break;
    case Wave::Noise: s = 2.0f * random01(*rng_) - 1.0f; break;
    }
    lp_ += lpA_ * (s - lp_);
    s = lp_;
    if (hpA_ > 0.0f) {
        hpLow_ += hpA_ * (s - hpLow_);
        s -= hpLow_;
    }
    float env = i_ < attack_ ? float(i_) / float(attack_) : 1.0f;
    if (i_ > attack_) decayGain_ *= decayStep_;
    env *= decayGain_;
    const float left = n_.length - t;
    if (n_.release > 0.0f && left < n_.release) env *= std::max(0.0f, left / n_.release);
    skip();
    return s * env * n_.amp;
}

void Synth::add(const Note& n) {
    if (buf_.empty()) return; // only measuring
    const long total = long(buf_.size());
    const long first = long(std::lround(n.start * float(rate_)));
    Voice v(n, rate_, &rng_);
    for (long i = 0; !v.done(); ++i) {
        long at = first + i;
        if (at >= total) {
            if (!loop_) break;
            at %= total;
        }
        if (at < 0) {
            v.skip();
            continue;
        }
        buf_[size_t(at)] += v.next();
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

namespace notes {

float midi(int note) { return 440.0f * std::exp2(float(note - 69) / 12.0f); }

Synth::Note tone(float start, float length, float freq, float amp, Synth::Wave wave) {
    Synth::Note n;
    n.start = start;
    n.length = length;
    n.freq = freq;
    n.amp = amp;
    n.wave = wave;
    return n;
}

Synth::Note noise(float start, float length, float amp, float lowpass, float highpass) {
    Synth::Note n = tone(start, length, 1.0f, amp, Synth::Wave::Noise);
    n.lowpass = lowpass;
    n.highpass = highpass;
    return n;
}

} // namespace notes

} // namespace game
