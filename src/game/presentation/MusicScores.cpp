#include "game/presentation/MusicScores.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace game::music {
namespace {

using Wave = Synth::Wave;
using Note = Synth::Note;

using notes::midi;

Note tone(float start, float length, float freq, float amp, Wave wave = Wave::Sine, float decay = 0.0f) {
    Note n = notes::tone(start, length, freq, amp, wave);
    n.decay = decay;
    return n;
}

Note noise(float start, float length, float amp, float lowpass, float highpass, float decay) {
    Note n = notes::noise(start, length, amp, lowpass, highpass);
    n.decay = decay;
    return n;
}

// A melody line in eighths: a number starts a note (a MIDI note, or a scale step where the caller maps
// it), kHold lengthens the note before, kRest leaves the eighth silent.
constexpr int kHold = -1, kRest = -2;

template <class Pitch, class Play>
void line(const std::vector<int>& eighths, float start, float eighth, Pitch pitch, Play play) {
    for (size_t i = 0; i < eighths.size(); ++i) {
        if (eighths[i] < 0) continue;
        size_t held = 1;
        while (i + held < eighths.size() && eighths[i + held] == kHold) ++held;
        play(start + float(i) * eighth, float(held) * eighth, pitch(eighths[i]));
    }
}

// --- the menu -----------------------------------------------------------------------------------

using Chord = std::array<int, 4>;

void pad(MusicPiece& p, float at, float length, const Chord& c, float amp) {
    Note n = tone(at, length + 0.6f, 0, amp, Wave::Triangle);
    n.attack = 0.5f;
    n.release = 0.9f;
    n.lowpass = 1800;
    for (int m : c) {
        n.freq = midi(m);
        p.add(n);
    }
}

void lead(MusicPiece& p, const std::vector<int>& eighths, float start, float amp) {
    line(eighths, start, p.beat() / 2, [](int m) { return midi(m); }, [&](float at, float len, float f) {
        Note n = tone(at, len * 0.95f, f, amp, Wave::Triangle, 0.6f);
        n.attack = 0.02f;
        n.release = 0.12f;
        n.vibratoHz = 5.0f;
        n.vibratoDepth = 0.12f;
        n.lowpass = 3200;
        p.add(n);
    });
}

// One bar of the menu's band over a chord: pad, round bass on one and three, the plucked arpeggio and
// a soft tick on the off-beats; `full` false leaves bass, arpeggio and ticks out.
void menuBar(MusicPiece& p, float t0, const Chord& c, int bassRoot, int bar, bool full, float padAmp = 0.05f) {
    const float beat = p.beat();
    pad(p, t0, p.bar(), c, padAmp);
    if (!full) return;
    for (int k = 0; k < 2; ++k) {
        Note bass = tone(t0 + float(k) * 2 * beat, 1.8f * beat, midi(bassRoot), 0.18f, Wave::Sine, 1.2f);
        bass.release = 0.2f;
        p.add(bass);
    }
    for (int e = 0; e < 8; ++e) {
        const int n = c[size_t((e * 3 + bar) % 4)] + 12;
        p.add(tone(t0 + float(e) * beat / 2, 0.6f, midi(n), 0.06f, Wave::Sine, 5));
        p.add(noise(t0 + float(e) * beat / 2 + beat / 4, 0.05f, 0.02f, 12000, 6000, 50));
    }
}

} // namespace

MusicPiece menu(float peak) {
    // 90 bpm in C major. A: Cmaj7 Am7 Fmaj7 G6 twice under a sung line; B: a ii-V turn that climbs
    // (Dm7 G7 Em7 Am7, Fmaj7 Em7 Dm7 Gsus); the break keeps the pads and a few bells.
    MusicPiece p(90.0f, 44100, 23);
    const Chord cmaj7{60, 64, 67, 71}, am7{57, 60, 64, 67}, fmaj7{53, 57, 60, 64}, g6{55, 59, 62, 64};
    const Chord dm7{57, 60, 62, 65}, g7{55, 59, 62, 65}, em7{55, 59, 62, 64}, gsus{55, 60, 62, 67};
    const Chord themeA[4] = {cmaj7, am7, fmaj7, g6};
    const int rootsA[4] = {36, 33, 29, 31};
    const Chord themeB[8] = {dm7, g7, em7, am7, fmaj7, em7, dm7, gsus};
    const int rootsB[8] = {38, 31, 28, 33, 29, 28, 26, 31};
    const float bar = p.bar();

    float t = p.section("intro", 4);
    for (int b = 0; b < 4; ++b) menuBar(p, t + float(b) * bar, themeA[b], rootsA[b], b, b >= 2, 0.035f + 0.01f * float(b));

    const std::vector<int> singA = {76, kHold, kHold, 74, 72, kHold, 67, kHold, 69, kHold, 72, kHold, 76, kHold, kHold, kHold,
                                    77, kHold, kHold, 76, 72, kHold, 69, kHold, 71, kHold, 74, kHold, 79, kHold, kHold, kHold};
    const std::vector<int> singAEnd = {76, kHold, kHold, 74, 72, kHold, 67, kHold, 69, kHold, 72, kHold, 76, kHold, kHold, kHold,
                                       77, kHold, kHold, 76, 72, kHold, 69, kHold, 74, kHold, 71, kHold, 72, kHold, kHold, kRest};
    auto themeAOnce = [&](float from, bool counter) {
        for (int b = 0; b < 8; ++b) menuBar(p, from + float(b) * bar, themeA[b % 4], rootsA[b % 4], b, true);
        lead(p, singA, from, 0.07f);
        lead(p, singAEnd, from + 4 * bar, 0.07f);
        if (counter)
            // The reprise answers the line with a bell an octave up on each bar's third beat.
            for (int b = 0; b < 8; ++b)
                p.add(tone(from + float(b) * bar + 2 * p.beat(), 1.2f, midi(themeA[b % 4][2] + 24), 0.035f, Wave::Sine, 3));
    };
    themeAOnce(p.section("theme A", 8), false);

    t = p.section("theme B", 8);
    for (int b = 0; b < 8; ++b) menuBar(p, t + float(b) * bar, themeB[b], rootsB[b], b, true);
    lead(p, {81, kHold, 79, 77, 76, kHold, 74, kHold, 71, kHold, 74, kHold, 77, kHold, kHold, kHold,
             79, kHold, kHold, 76, 71, kHold, kHold, kHold, 72, kHold, 76, kHold, 81, kHold, kHold, kHold,
             81, kHold, 79, kHold, 77, kHold, 76, kHold, 79, kHold, kHold, kHold, 76, kHold, kHold, kHold,
             77, kHold, 76, kHold, 74, kHold, 72, kHold, 74, kHold, kHold, kHold, kHold, kHold, kRest, kRest},
         t, 0.07f);

    t = p.section("break", 4);
    const Chord breakChords[4] = {am7, fmaj7, dm7, gsus};
    for (int b = 0; b < 4; ++b) {
        menuBar(p, t + float(b) * bar, breakChords[b], 0, b, false, 0.055f);
        for (int k = 0; k < 3; ++k)
            p.add(tone(t + float(b) * bar + float(k) * 1.5f * p.beat(), 1.6f, midi(breakChords[b][size_t(k + 1)] + 24), 0.04f,
                       Wave::Sine, 2.5f));
    }

    themeAOnce(p.section("theme A again", 8), true);
    p.normalizeOn("theme B", peak);
    return p;
}

namespace {

// --- the arenas ---------------------------------------------------------------------------------

struct ArenaStyle {
    float bpm;
    uint32_t seed;
    int keyRoot;             // the lead's tonic (MIDI)
    std::array<int, 4> rootsA, rootsB; // bass roots of the two themes' bars
    Wave leadWave;
    float leadCutoff;
    float kickPitch;
};

ArenaStyle styleOf(Arena a) {
    switch (a) {
    case Arena::SteelYard:
        // Night: a little slower in A minor, a hollow square lead.
        return {124.0f, 31, 69, {45, 41, 43, 40}, {38, 41, 36, 40}, Wave::Square, 1800, 120};
    case Arena::IronPit:
        // Dusk and the last episode: faster in D minor, a saw lead over a heavier kick.
        return {136.0f, 37, 62, {38, 46, 41, 36}, {43, 46, 45, 45}, Wave::Saw, 1600, 110};
    case Arena::DustBowl:
    default:
        // 128 bpm in E minor.
        return {128.0f, 29, 64, {40, 36, 43, 38}, {45, 41, 36, 43}, Wave::Saw, 2400, 130};
    }
}

// Natural minor steps over the key's tonic; 7 is the octave.
int step(int tonic, int degree) {
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return tonic + 12 * octave + minor[((degree % 7) + 7) % 7];
}

struct Kit {
    MusicPiece& p;
    const ArenaStyle& s;
    void kick(float t) const {
        Note k = tone(t, 0.25f, s.kickPitch, 0.9f, Wave::Sine, 18);
        k.freqEnd = 45;
        p.add(k);
    }
    void snare(float t, float amp = 0.5f) const {
        p.add(noise(t, 0.2f, amp, 8000, 1500, 18));
        Note body = tone(t, 0.1f, 200, amp * 0.5f, Wave::Triangle, 30);
        body.freqEnd = 160;
        p.add(body);
    }
    void hat(float t, float amp) const { p.add(noise(t, 0.06f, amp, 14000, 7000, 55)); }
    void bass(float t, float len, int note, float cutoff = 600) const {
        Note b = tone(t, len, midi(note), 0.3f, Wave::Saw, 4);
        b.lowpass = cutoff;
        p.add(b);
    }
    // Root, fifth and octave two octaves over the bass root: right over any chord of the key.
    void stab(float t, int root, float amp = 0.07f) const {
        Note n = tone(t, 0.2f, 0, amp, Wave::Square, 9);
        n.lowpass = 2500;
        p.chord(n, {midi(root + 24), midi(root + 31), midi(root + 36)});
    }
    void leadLine(const std::vector<int>& eighths, float t, float amp, int octave = 0) const {
        line(eighths, t, p.beat() / 2, [&](int d) { return midi(step(s.keyRoot, d) + 12 * octave); },
             [&](float at, float len, float f) {
                 Note n = tone(at, len * 0.9f, f, amp, s.leadWave, 1.5f);
                 n.attack = 0.01f;
                 n.release = 0.06f;
                 n.lowpass = s.leadCutoff;
                 n.vibratoHz = 6.0f;
                 n.vibratoDepth = len > p.beat() ? 0.15f : 0.0f;
                 p.add(n);
             });
    }
    // One bar of the beat: four on the floor (or none), the backbeat, eighth hats.
    void beatBar(float t0, bool kicks, bool snares, float hats) const {
        const float beat = p.beat();
        for (int q = 0; q < 4; ++q) {
            if (kicks) kick(t0 + float(q) * beat);
            if (snares && q % 2 == 1) snare(t0 + float(q) * beat);
        }
        if (hats > 0.0f)
            for (int e = 0; e < 8; ++e) hat(t0 + float(e) * beat / 2, e % 2 ? hats : hats * 0.6f);
    }
    void bassBar(float t0, int root, const int (&pattern)[8], float cutoff = 600) const {
        const float eighth = p.beat() / 2;
        for (int e = 0; e < 8; ++e) bass(t0 + float(e) * eighth, eighth * 0.9f, root + pattern[e], cutoff);
    }
};

} // namespace

MusicPiece arena(Arena which, float peak) {
    const ArenaStyle s = styleOf(which);
    MusicPiece p(s.bpm, 44100, s.seed);
    const Kit kit{p, s};
    const float bar = p.bar(), beat = p.beat();
    const int pump[8] = {0, 0, 12, 0, 0, 7, 12, 7};
    const int climb[8] = {0, 12, 0, 12, 7, 12, 0, 7};
    // The first theme's riff in scale steps (two bars a phrase), and the second theme's longer line.
    const std::vector<int> riff = {7, kHold, 7, 6, 4, kHold, 3, 4, 3, kHold, 2, 0, 2, kHold, kHold, kRest,
                                   7, kHold, 7, 6, 4, kHold, 6, 7, 9, kHold, 8, 7, 6, kHold, kHold, kRest};
    const std::vector<int> riffEnd = {7, kHold, 7, 6, 4, kHold, 3, 4, 3, kHold, 2, 0, 2, kHold, kHold, kRest,
                                      7, kHold, 7, 6, 4, kHold, 6, 7, 4, kHold, 3, 2, 0, kHold, kHold, kRest};
    const std::vector<int> song = {4, kHold, kHold, kHold, 5, kHold, 4, kHold, 3, kHold, kHold, kHold, 2, kHold, kHold, kHold,
                                   4, kHold, kHold, kHold, 5, kHold, 7, kHold, 6, kHold, kHold, kHold, 4, kHold, kHold, kHold};
    const std::vector<int> songEnd = {4, kHold, kHold, kHold, 5, kHold, 4, kHold, 3, kHold, kHold, kHold, 2, kHold, kHold, kHold,
                                      4, kHold, 5, kHold, 6, kHold, 7, kHold, 7, kHold, kHold, kHold, kHold, kHold, kRest, kRest};

    // Intro: the kick and a muffled bass, hats from the third bar, the snare and a fill in the fourth.
    float t = p.section("intro", 4);
    for (int b = 0; b < 4; ++b) {
        const float t0 = t + float(b) * bar;
        kit.beatBar(t0, true, b == 3, b >= 2 ? 0.1f : 0.0f);
        kit.bassBar(t0, s.rootsA[size_t(b)], pump, 250.0f + 120.0f * float(b));
    }
    for (int k = 0; k < 4; ++k) kit.snare(t + 3 * bar + 3 * beat + float(k) * beat / 4, 0.2f + 0.08f * float(k));

    auto themeA = [&](float from, const std::vector<int>& ending, bool doubled) {
        for (int b = 0; b < 8; ++b) {
            const float t0 = from + float(b) * bar;
            kit.beatBar(t0, true, true, 0.14f);
            kit.bassBar(t0, s.rootsA[size_t(b % 4)], pump);
        }
        kit.leadLine(riff, from, 0.11f);
        kit.leadLine(ending, from + 4 * bar, 0.11f);
        if (doubled) {
            kit.leadLine(riff, from, 0.05f, 1);
            kit.leadLine(ending, from + 4 * bar, 0.05f, 1);
        }
    };
    themeA(p.section("theme A", 8), riffEnd, false);

    // Theme B: the other chords, the bass climbing, stabs on the off-beats and the long line.
    t = p.section("theme B", 8);
    for (int b = 0; b < 8; ++b) {
        const float t0 = t + float(b) * bar;
        const int root = s.rootsB[size_t(b % 4)];
        kit.beatBar(t0, true, true, 0.16f);
        kit.bassBar(t0, root, climb);
        for (int k : {1, 3}) kit.stab(t0 + float(k) * beat + beat / 2, root);
    }
    kit.leadLine(song, t, 0.1f);
    kit.leadLine(songEnd, t + 4 * bar, 0.1f);

    // Break: no kick; held chords and the hats, then a snare roll that climbs into the theme.
    t = p.section("break", 4);
    for (int b = 0; b < 4; ++b) {
        const float t0 = t + float(b) * bar;
        const int root = s.rootsA[size_t(b)];
        Note chord = tone(t0, bar * 0.98f, 0, 0.05f, Wave::Saw);
        chord.attack = 0.3f;
        chord.release = 0.4f;
        chord.lowpass = 900.0f + 400.0f * float(b);
        p.chord(chord, {midi(root + 12), midi(root + 19), midi(root + 24)});
        kit.bass(t0, bar * 0.9f, root, 300);
        kit.beatBar(t0, false, b >= 2, 0.08f + 0.02f * float(b));
    }
    for (int k = 0; k < 16; ++k) kit.snare(t + 3 * bar + float(k) * beat / 4, 0.12f + 0.025f * float(k));

    themeA(p.section("theme A again", 8), riffEnd, true);
    p.normalizeOn("theme B", peak);
    return p;
}

} // namespace game::music
