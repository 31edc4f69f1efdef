#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/PageAllocator.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A tiny offline synthesizer: notes with pitch glides, envelopes, vibrato and one-pole filters, mixed
// into one mono buffer. The sound bank builds every clip of the game with it.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0.0f;
        float length = 0.2f;
        float freq = 440.0f;
        // Pitch at the end of the note (exponential glide); 0 keeps `freq`.
        float freqEnd = 0.0f;
        float amp = 0.5f;
        Wave wave = Wave::Sine;
        float attack = 0.004f;
        // Exponential decay rate per second after the attack; 0 holds the level.
        float decay = 0.0f;
        // Linear fade over the last seconds of the note.
        float release = 0.02f;
        float vibratoHz = 0.0f;
        // Vibrato depth in semitones.
        float vibratoDepth = 0.0f;
        // One-pole filters on this note; 0 switches them off.
        float lowpass = 0.0f;
        float highpass = 0.0f;
    };

    // One note sounding, sample after sample: the offline mix and the streamed music (MusicPiece) play
    // their notes through it. Noise draws from the generator it is handed.
    class Voice {
    public:
        Voice(const Note& n, int rate, uint32_t* rng);
        // The next sample; 0 once the note is over.
        float next();
        // Moves on a sample unheard (the glide goes on, nothing else).
        void skip();
        bool done() const { return i_ >= count_; }

    private:
        Note n_;
        uint32_t* rng_;
        float rate_, lpA_, hpA_, glideStep_, decayStep_;
        long count_, attack_, i_ = 0;
        float f_, decayGain_ = 1.0f, phase_ = 0.0f, lp_ = 0.0f, hpLow_ = 0.0f;
    };

    // `loop`: notes running past the end wrap round to the start, so the clip loops without a seam.
    Synth(float seconds, bool loop = false, uint32_t seed = 1, int sampleRate = 44100);

    // While one lives on this thread, synths only take their length: notes, filters and gains are
    // skipped, so a recipe tells how long its clip is without rendering it.
    class LengthOnly {
    public:
        LengthOnly() : before_(measuring_) { measuring_ = true; }
        ~LengthOnly() { measuring_ = before_; }
        LengthOnly(const LengthOnly&) = delete;
        LengthOnly& operator=(const LengthOnly&) = delete;

    private:
        bool before_;
    };

    void add(const Note& n);
    // A note on each of several frequencies (a chord).
    void chord(Note n, std::initializer_list<float> freqs);
    // Filters the whole mix; on a loop the filter state is carried round the seam.
    void lowpass(float cutoffHz);
    void highpass(float cutoffHz);
    // Slow swell: gain follows 1 - depth * (1 - cos) over `period` seconds.
    void swell(float period, float depth);
    // Scales the mix so its loudest sample is `peak`.
    void normalize(float peak);

    int sampleRate() const { return rate_; }
    float seconds() const { return float(frames_) / float(rate_); }
    // The mix, in pages of its own (a clip's is megabytes for a moment).
    using Buffer = std::vector<float, engine::PageAllocator<float>>;
    const Buffer& samples() const { return buf_; }
    float random01();
    // The same xorshift draw on any generator state.
    static float random01(uint32_t& state);

    // The clip; under LengthOnly, a clip that knows its length and has no samples.
    engine::AudioClipPtr finish(std::string name);

private:
    static inline thread_local bool measuring_ = false;
    // Empty under LengthOnly.
    Buffer buf_;
    size_t frames_;
    int rate_;
    bool loop_;
    uint32_t rng_;
};

// The notes the sound bank's recipes and the music's scores are written with: a MIDI note's pitch (69
// is A at 440 Hz), a tone and filtered noise.
namespace notes {
float midi(int note);
Synth::Note tone(float start, float length, float freq, float amp, Synth::Wave wave = Synth::Wave::Sine);
Synth::Note noise(float start, float length, float amp, float lowpass, float highpass = 0.0f);
} // namespace notes

} // namespace game
