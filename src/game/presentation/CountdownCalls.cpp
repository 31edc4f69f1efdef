/*
 * Builds the countdown's sounds from synthesizer notes on first request and keeps them. clip()
 * picks the recipe by word: call() layers three notes for a number, go() stacks a chord, and both
 * level the finished mix.
 */
#include "game/presentation/CountdownCalls.hpp"

#include "game/presentation/Synth.hpp"

#include <map>
#include <string>

namespace game {

namespace {
using Note = Synth::Note;
using Wave = Synth::Wave;

// A vowel-like call: a buzzy source through a low-pass that opens and closes, with a little vibrato.
engine::AudioClipPtr call(const std::string& name, float pitch, float length) {
    Synth s(length + 0.1f, false, 7);
    Note body;
    body.length = length;
    body.freq = pitch;
    body.freqEnd = pitch * 0.82f;
    body.amp = 0.5f;
    body.wave = Wave::Saw;
    body.attack = 0.02f;
    body.release = 0.12f;
    body.vibratoHz = 5.5f;
    body.vibratoDepth = 0.25f;
    body.lowpass = 1400.0f;
    s.add(body);
    // Copied from the body to share its envelope and vibrato. Both ends of the slide are doubled
    // (1.64 is twice 0.82), so it stays an octave above all the way down.
    Note formant = body;
    formant.wave = Wave::Square;
    formant.amp = 0.18f;
    formant.freq = pitch * 2.0f;
    formant.freqEnd = pitch * 1.64f;
    formant.lowpass = 2600.0f;
    s.add(formant);
    // A 0.04 s burst of high noise at the start gives the call its hard onset.
    Note consonant;
    consonant.length = 0.04f;
    consonant.freq = 1.0f;
    consonant.wave = Wave::Noise;
    consonant.amp = 0.25f;
    consonant.highpass = 3000.0f;
    consonant.decay = 60.0f;
    s.add(consonant);
    s.normalize(0.85f);
    return s.finish(name);
}

engine::AudioClipPtr go(const std::string& name) {
    Synth s(0.9f, false, 9);
    Note n;
    n.length = 0.75f;
    n.amp = 0.35f;
    n.wave = Wave::Saw;
    n.attack = 0.015f;
    n.release = 0.2f;
    n.lowpass = 3200.0f;
    // Each note of the G major chord slides up from 6% below, the first from about 368 to 392 Hz.
    for (float f : {392.0f, 493.9f, 587.3f}) {
        n.freq = f * 0.94f;
        n.freqEnd = f;
        s.add(n);
    }
    s.normalize(0.9f);
    return s.finish(name);
}
} // namespace

// Unknown words are not cached and give null each time; the transparent comparator finds a
// string_view without building a string.
engine::AudioClipPtr CountdownCalls::clip(std::string_view word) {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    if (auto it = cache.find(word); it != cache.end()) return it->second;
    engine::AudioClipPtr made;
    if (word == "three") made = call("three", 311.1f, 0.38f);
    if (word == "two") made = call("two", 277.2f, 0.34f);
    if (word == "one") made = call("one", 246.9f, 0.36f);
    if (word == "go") made = go("go");
    if (made) cache.emplace(std::string(word), made);
    return made;
}

} // namespace game
