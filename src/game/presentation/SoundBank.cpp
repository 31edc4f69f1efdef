#include "game/presentation/SoundBank.hpp"

#include "game/presentation/MusicScores.hpp"
#include "game/presentation/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace game {
namespace {

using Wave = Synth::Wave;
using Note = Synth::Note;

// Effects peak near full scale; beds and music sit well below so they never drown the effects.
constexpr float kEffectPeak = 0.9f;
constexpr float kBedPeak = 0.35f;
constexpr float kMusicPeak = 0.3f;

using notes::midi;
using notes::noise;
using notes::tone;

// Takes and returns the note by value, so it can be wrapped around tone(), noise() or glide() in
// one expression. Higher rates die away sooner: the short ticks use hundreds, the long rumbles
// single digits.
Note decaying(Note n, float rate) {
    n.decay = rate;
    return n;
}

// The pitch moves from the note's own freq to this one, up or down.
Note glide(Note n, float to) {
    n.freqEnd = to;
    return n;
}

// --- interface ----------------------------------------------------------------------------------

engine::AudioClipPtr buttonClick(const std::string& name) {
    Synth s(0.08f);
    s.add(decaying(glide(tone(0, 0.04f, 900, 0.7f), 380), 90));    // the click
    s.add(decaying(noise(0, 0.012f, 0.35f, 9000, 2500), 250));     // a soft tick on top
    s.normalize(kEffectPeak * 0.8f);
    return s.finish(name);
}

engine::AudioClipPtr typing(const std::string& name) {
    Synth s(0.05f);
    s.add(decaying(noise(0, 0.02f, 0.6f, 7000, 1800), 220));
    s.add(decaying(tone(0, 0.015f, 2400, 0.2f, Wave::Square), 300));
    s.normalize(kEffectPeak * 0.6f);
    return s.finish(name);
}

engine::AudioClipPtr coins(const std::string& name) {
    Synth s(0.4f);
    // Two notes five semitones apart, about 1976 and 2637 Hz, the second 0.06 s later, each with a
    // quieter octave above it. The last ends at 0.39 s, just inside the clip.
    for (auto [at, f] : {std::pair{0.0f, midi(95)}, {0.06f, midi(100)}}) {
        s.add(decaying(tone(at, 0.33f, f, 0.5f), 11));
        s.add(decaying(tone(at, 0.2f, f * 2.0f, 0.15f, Wave::Triangle), 20));
    }
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr star(const std::string& name) {
    Synth s(0.75f);
    int notes[] = {88, 93, 96, 100};
    for (int i = 0; i < 4; ++i) {
        // The starts are closer together than the notes are long, so all four ring together. The
        // last begins at 0.21 s and ends at 0.66 s.
        s.add(decaying(tone(i * 0.07f, 0.45f, midi(notes[i]), 0.4f), 8));
        s.add(decaying(tone(i * 0.07f, 0.3f, midi(notes[i] + 12), 0.1f, Wave::Triangle), 14));
    }
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr nextOpponent(const std::string& name) {
    // An arena air horn, twice.
    Synth s(1.25f);
    for (float at : {0.0f, 0.62f}) {
        Note n = tone(at, 0.5f, 233.1f, 0.35f, Wave::Saw);
        n.lowpass = 2200;
        n.attack = 0.02f;
        n.release = 0.08f;
        // The chord repeats the same note at each listed pitch, so filter and envelope have to be
        // set before this call.
        s.chord(n, {233.1f, 293.7f, 349.2f});
    }
    s.normalize(kEffectPeak);
    return s.finish(name);
}

// --- level end ----------------------------------------------------------------------------------

engine::AudioClipPtr levelSuccess(const std::string& name) {
    Synth s(1.7f);
    int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Each note is 0.16 s long but the next starts after 0.12 s, so the run is joined up. Its
        // last note ends at 0.52 s, just after the held chord has come in at 0.5 s.
        Note n = tone(i * 0.12f, 0.16f, midi(run[i]), 0.3f, Wave::Square);
        n.lowpass = 3000;
        s.add(n);
    }
    // The frequency stays 0 here because the pitches come with the chord call. Other recipes that
    // build a chord do the same.
    Note hold = tone(0.5f, 1.15f, 0, 0.22f, Wave::Square);
    hold.lowpass = 2600;
    hold.release = 0.5f;
    hold.vibratoHz = 5.5f;
    hold.vibratoDepth = 0.15f;
    s.chord(hold, {midi(72), midi(76), midi(79), midi(84)});
    s.add(decaying(noise(0.5f, 0.9f, 0.2f, 12000, 6000), 4));
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr levelFail(const std::string& name) {
    // The sad trombone: four falling steps, the last one wobbling.
    Synth s(1.6f);
    int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Notes of 0.28 s at 0.3 s steps leave a small gap, so each step is heard as a new one.
        Note n = tone(i * 0.3f, 0.28f, midi(steps[i]), 0.4f, Wave::Saw);
        n.lowpass = 1400;
        n.attack = 0.03f;
        s.add(n);
    }
    // Slides down two semitones while it wobbles, and ends at 1.6 s, exactly the clip's length. A
    // longer note needs a longer Synth.
    Note last = glide(tone(0.9f, 0.7f, midi(64), 0.4f, Wave::Saw), midi(62));
    last.lowpass = 1200;
    last.vibratoHz = 6;
    last.vibratoDepth = 0.4f;
    last.release = 0.3f;
    s.add(last);
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr levelFail2(const std::string& name) {
    Synth s(1.0f);
    Note n = tone(0, 0.85f, 110, 0.4f, Wave::Square);
    n.lowpass = 1100;
    n.release = 0.2f;
    // The two pitches lie about a semitone apart, so they clash and beat roughly 6.5 times a
    // second.
    s.chord(n, {110.0f, 116.5f});
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr levelUp(const std::string& name) {
    Synth s(1.1f);
    s.add(glide(tone(0, 0.4f, 400, 0.35f, Wave::Triangle), 1600));
    // The bell enters at 0.35 s, while the two-octave sweep is still on its last 0.05 s, so there
    // is no hole between them.
    Note bell = decaying(tone(0.35f, 0.7f, 0, 0.3f), 5);
    s.chord(bell, {midi(84), midi(88), midi(91)});
    s.normalize(kEffectPeak);
    return s.finish(name);
}

// --- story and cut scenes -----------------------------------------------------------------------

engine::AudioClipPtr rain(const std::string& name) {
    Synth s(4.0f, true, 7);
    // Spans the whole loop, so there is steady noise under the drops, which fall at random times,
    // about 22 a second.
    s.add(noise(0, 4.0f, 0.25f, 5000, 400));
    for (int i = 0; i < 90; ++i) s.add(decaying(noise(s.random01() * 4.0f, 0.03f, 0.3f, 9000, 2500), 120));
    s.normalize(kBedPeak);
    return s.finish(name);
}

engine::AudioClipPtr drinking(const std::string& name) {
    Synth s(1.3f);
    for (int i = 0; i < 4; ++i) {
        // Gulps start at 0.05, 0.35, 0.65 and 0.95 s: a falling tone, then a short rising one 0.1
        // s later. The last ends at 1.11 s.
        float at = 0.05f + i * 0.3f;
        s.add(glide(tone(at, 0.13f, 190, 0.5f), 90));
        s.add(decaying(glide(tone(at + 0.1f, 0.06f, 600, 0.15f), 1300), 40));
    }
    s.normalize(kEffectPeak * 0.8f);
    return s.finish(name);
}

engine::AudioClipPtr eating(const std::string& name) {
    Synth s(1.0f, false, 11);
    // The random shift is at most 0.02 s against a step of 0.16 s, so the bites sound uneven but
    // keep their order, and the last ends by 0.92 s.
    for (int i = 0; i < 6; ++i) s.add(decaying(noise(i * 0.16f + 0.02f * s.random01(), 0.1f, 0.6f, 3500, 700), 30));
    s.normalize(kEffectPeak * 0.8f);
    return s.finish(name);
}

engine::AudioClipPtr cutSceneSting(const std::string& name) {
    Synth s(2.2f);
    Note brass = tone(0, 1.9f, 0, 0.25f, Wave::Saw);
    brass.attack = 0.25f;
    brass.release = 0.7f;
    brass.lowpass = 1500;
    // A minor spread over two octaves: A, E, A, C.
    s.chord(brass, {110.0f, 164.8f, 220.0f, 261.6f});
    s.add(decaying(glide(tone(0, 1.2f, 85, 0.8f), 48), 4));
    s.add(decaying(noise(0, 1.5f, 0.25f, 14000, 5000), 3));
    s.normalize(kEffectPeak);
    return s.finish(name);
}

// --- the dog and the animals (short placeholders) -----------------------------------------------

void bark(Synth& s, float at, float pitch, float amp = 0.5f) {
    // The pitch drops to 70 percent within the bark, so 520 Hz ends at 364. The burst of noise
    // below it gives the bark its hard start and follows amp, so a quiet bark stays in balance.
    Note n = glide(tone(at, 0.14f, pitch, amp, Wave::Saw), pitch * 0.7f);
    n.lowpass = 1800;
    n.attack = 0.01f;
    n.release = 0.05f;
    s.add(n);
    s.add(decaying(noise(at, 0.04f, amp * 0.4f, 3000, 500), 50));
}

// Each step is a falling thump with a fainter scuff. The steps start at 0 and are evenly spaced,
// so count times spacing should equal the clip's length where the clip loops.
void paws(Synth& s, int count, float spacing, float amp) {
    for (int i = 0; i < count; ++i) {
        s.add(decaying(glide(tone(i * spacing, 0.06f, 95, amp), 50), 40));
        s.add(decaying(noise(i * spacing, 0.03f, amp * 0.3f, 2500, 300), 80));
    }
}

engine::AudioClipPtr dog(const std::string& name) {
    const bool loop = SoundBank::isLoop(name);
    // The two loops depend on these lengths: running has four steps of 0.2 s in 0.8 s, walking
    // four of 0.3 s in 1.2 s. The first step of the next round then falls in time.
    Synth s(name == "DogdeathSound" ? 1.2f : name == "DogWalkSound" ? 1.2f : 0.8f, loop, 3);
    if (name == "DogAttack1Sound") {
        Note growl = tone(0, 0.35f, 95, 0.4f, Wave::Saw);
        growl.lowpass = 700;
        growl.vibratoHz = 25;
        growl.vibratoDepth = 1.0f;
        s.add(growl);
        // Starts 0.03 s after the growl has ended.
        bark(s, 0.38f, 520);
    } else if (name == "DogAttack2Sound") {
        bark(s, 0, 560);
        bark(s, 0.22f, 600);
    } else if (name == "DogRunningSound") {
        paws(s, 4, 0.2f, 0.5f);
        s.add(noise(0.05f, 0.12f, 0.15f, 1500, 300));
        s.add(noise(0.45f, 0.12f, 0.15f, 1500, 300));
    } else if (name == "DogWalkSound") {
        paws(s, 4, 0.3f, 0.3f);
    } else if (name == "DogGotHitSound") {
        Note yelp = glide(tone(0, 0.3f, 1250, 0.5f, Wave::Triangle), 700);
        yelp.vibratoHz = 12;
        yelp.vibratoDepth = 0.5f;
        s.add(yelp);
    } else if (name == "DogJumpSound") {
        s.add(decaying(noise(0, 0.35f, 0.3f, 3000, 600), 4));
        bark(s, 0.2f, 640, 0.3f);
    } else if (name == "DogdeathSound") {
        Note whine = glide(tone(0, 1.1f, 900, 0.5f, Wave::Triangle), 280);
        whine.vibratoHz = 7;
        whine.vibratoDepth = 0.6f;
        whine.release = 0.4f;
        s.add(whine);
    } else if (name == "DogPuppiesSound") {
        // Three yaps at 1300, 1390 and 1480 Hz, each a little higher than the one before.
        for (int i = 0; i < 3; ++i) bark(s, i * 0.18f, 1300 + 90.0f * float(i), 0.35f);
    } else { // DogMeetfriendSound
        // This branch also takes a name that none of the tests above match, so a new dog sound
        // needs its own branch as well as its entry in recipes().
        bark(s, 0, 560);
        bark(s, 0.2f, 620);
        s.add(glide(tone(0.42f, 0.3f, 700, 0.3f, Wave::Triangle), 1100));
    }
    // The two dog loops peak at 0.525, above the other beds but well under the effects.
    s.normalize(loop ? kBedPeak * 1.5f : kEffectPeak);
    return s.finish(name);
}

// One animal voice: a pitch contour on a waveform, with some breath or grit in noise.
struct Cry {
    // Start and end pitch in Hz, then the seconds one cry lasts. The end may be the higher one, as
    // for the wolf, which rises from 420 to 640.
    float from, to, length;
    Wave wave;
    // cutoff filters both the voice and its breath. A noiseAmp of 0 leaves the breath out
    // altogether.
    float vibratoHz, vibratoDepth, noiseAmp, cutoff;
    int repeats;
    // The prey animals only have a dying cry.
    bool attacks;
};

engine::AudioClipPtr animal(const std::string& name, Cry c, bool dying) {
    if (dying) {
        // The dying cry sinks lower and lasts longer: the cow ends at 90 Hz instead of 120 and
        // takes 1.3 s instead of 1. c is a copy, so the table's row stays as it was.
        c.to *= 0.75f;
        c.length *= 1.3f;
    }
    // Leaves a pause of 15 percent of a cry before the next. The clip's length follows from it: a
    // dying hen has cries of 0.117 s, a gap of about 0.135 s and three repeats, so about 0.5 s in
    // all.
    const float gap = c.length * 1.15f;
    Synth s(gap * float(c.repeats) + 0.1f, false, uint32_t(name.size() * 131u));
    for (int r = 0; r < c.repeats; ++r) {
        Note v = glide(tone(r * gap, c.length, c.from, 0.5f, c.wave), c.to);
        v.lowpass = c.cutoff;
        v.attack = 0.02f;
        // A dying voice fades over half its length, an attack over the last quarter.
        v.release = c.length * (dying ? 0.5f : 0.25f);
        v.vibratoHz = c.vibratoHz;
        v.vibratoDepth = c.vibratoDepth;
        s.add(v);
        if (c.noiseAmp > 0.0f) {
            Note breath = noise(r * gap, c.length, c.noiseAmp, c.cutoff, 200);
            breath.release = v.release;
            s.add(breath);
        }
    }
    s.normalize(kEffectPeak * 0.85f);
    return s.finish(name);
}

// Each key is the front part of a clip name, to which recipes() adds DyingSound or AttackSound.
// Changing a spelling here, even an odd one, changes the name that callers have to ask for. The
// values in a row follow the order of Cry's fields.
const std::map<std::string, Cry, std::less<>>& animals() {
    static const std::map<std::string, Cry, std::less<>> table = {
        {"Hen", {900, 700, 0.09f, Wave::Square, 0, 0, 0.05f, 2500, 3, false}},
        {"Rabbit", {2000, 1500, 0.25f, Wave::Sine, 9, 0.3f, 0.0f, 6000, 1, false}},
        {"Sheep", {310, 290, 0.7f, Wave::Saw, 6, 0.6f, 0.05f, 1800, 1, false}},
        {"Stag", {520, 250, 0.6f, Wave::Saw, 4, 0.3f, 0.1f, 1600, 1, false}},
        {"Zebra", {620, 420, 0.18f, Wave::Saw, 0, 0, 0.1f, 2200, 3, false}},
        {"Cow", {160, 120, 1.0f, Wave::Saw, 3, 0.2f, 0.05f, 900, 1, true}},
        {"CrocoDile", {70, 60, 0.7f, Wave::Saw, 18, 1.5f, 0.4f, 1800, 1, true}},
        {"Bear", {95, 75, 0.9f, Wave::Saw, 22, 1.2f, 0.3f, 650, 1, true}},
        {"Fox", {1100, 600, 0.4f, Wave::Triangle, 8, 0.4f, 0.1f, 3500, 1, true}},
        {"Wolf", {420, 640, 1.4f, Wave::Sine, 5, 0.3f, 0.02f, 3000, 1, true}},
        {"Lion", {125, 80, 1.2f, Wave::Saw, 14, 1.0f, 0.35f, 1000, 1, true}},
        {"Elephant", {620, 900, 0.8f, Wave::Saw, 7, 0.5f, 0.05f, 3000, 1, true}},
        {"Pnather", {210, 150, 0.6f, Wave::Saw, 20, 1.0f, 0.3f, 1200, 1, true}},
        {"Rhino", {110, 85, 0.45f, Wave::Saw, 10, 0.8f, 0.45f, 800, 1, true}},
    };
    return table;
}

// --- the arena ----------------------------------------------------------------------------------

engine::AudioClipPtr crash(const std::string& name) {
    Synth s(0.9f, false, 5);
    s.add(decaying(noise(0, 0.8f, 0.7f, 1300, 60), 6));
    s.add(decaying(glide(tone(0, 0.5f, 62, 0.8f), 38), 8));
    // These pitches are not multiples of one low note, so they ring like struck metal instead of
    // forming a chord.
    for (float f : {311.0f, 477.0f, 713.0f, 1049.0f}) s.add(decaying(tone(0.005f, 0.7f, f, 0.12f, Wave::Triangle), 7));
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr whoosh(const std::string& name) {
    Synth s(0.9f, false, 9);
    // Has no decay; its shape comes from the fades alone. They take 0.35 s and 0.45 s of the 0.85
    // s, so full level lasts just 0.05 s.
    Note n = noise(0, 0.85f, 0.6f, 2500, 250);
    n.attack = 0.35f;
    n.release = 0.45f;
    s.add(n);
    s.normalize(kEffectPeak * 0.8f);
    return s.finish(name);
}

engine::AudioClipPtr explosion(const std::string& name) {
    Synth s(1.8f, false, 13);
    // Three layers: a boom sinking from 70 to 28 Hz, a long low rumble, and a short bright crack
    // at the front.
    s.add(decaying(glide(tone(0, 1.2f, 70, 0.9f), 28), 3));
    s.add(decaying(noise(0, 1.7f, 0.8f, 900, 30), 2.5f));
    s.add(decaying(noise(0, 0.25f, 0.4f, 9000, 2000), 12));
    s.normalize(kEffectPeak);
    return s.finish(name);
}

engine::AudioClipPtr engineTone(const std::string& name) {
    // 55 Hz fits the one-second loop in whole cycles; cylinder pulses at 27.5 Hz as well.
    Synth s(1.0f, true, 17);
    Note base = tone(0, 1.0f, 55, 0.5f, Wave::Saw);
    // A fade at either end would be heard as a dip each time the loop comes round. The second
    // voice below is copied from this note and inherits both zeros.
    base.attack = 0;
    base.release = 0;
    base.lowpass = 500;
    s.add(base);
    Note harm = base;
    harm.freq = 110;
    harm.amp = 0.25f;
    harm.wave = Wave::Square;
    s.add(harm);
    for (int i = 0; i < 28; ++i) s.add(decaying(noise(i / 27.5f, 0.03f, 0.2f, 700, 80), 60));
    s.normalize(kBedPeak * 1.4f);
    return s.finish(name);
}

engine::AudioClipPtr crowd(const std::string& name) {
    Synth s(6.0f, true, 21);
    s.add(noise(0, 6.0f, 0.4f, 2500, 300));
    for (int i = 0; i < 40; ++i) {
        // Each voice starts anywhere in the loop, lasts 0.4 to 0.9 s, begins between 250 and 650
        // Hz and rises by 10 to 40 percent.
        Note voice = tone(s.random01() * 6.0f, 0.4f + 0.5f * s.random01(), 250 + 400 * s.random01(), 0.05f, Wave::Saw);
        voice.freqEnd = voice.freq * (1.1f + 0.3f * s.random01());
        voice.lowpass = 1500;
        voice.attack = 0.1f;
        voice.release = 0.2f;
        s.add(voice);
    }
    s.swell(3.0f, 0.35f);
    s.normalize(kBedPeak);
    return s.finish(name);
}

engine::AudioClipPtr crowdCheer(const std::string& name) {
    // The stands rising to a wreck: a roar that swells for half a second, voices whooping up, then
    // dying back into the bed.
    Synth s(2.6f, false, 23);
    Note roar = noise(0, 2.5f, 0.55f, 2200, 350);
    // With 1.4 s of release in a 2.5 s note, the roar holds its full level for about 0.65 s.
    roar.attack = 0.45f;
    roar.release = 1.4f;
    s.add(roar);
    for (int i = 0; i < 36; ++i) {
        // The latest voice starts at 1.0 s and lasts 1.2 s at most, so it is over by 2.2 s, while
        // the roar is still fading.
        Note voice = tone(0.1f + 0.9f * s.random01(), 0.5f + 0.7f * s.random01(), 280 + 420 * s.random01(), 0.07f, Wave::Saw);
        voice.freqEnd = voice.freq * (1.25f + 0.35f * s.random01());
        voice.lowpass = 1800;
        voice.attack = 0.12f;
        voice.release = 0.35f;
        voice.vibratoHz = 5.0f + 3.0f * s.random01();
        voice.vibratoDepth = 0.3f;
        s.add(voice);
    }
    s.normalize(kEffectPeak * 0.55f);
    return s.finish(name);
}

// --- music --------------------------------------------------------------------------------------

// A piece is heard streamed through a ring of about three seconds: a minute of music holds 256 kB.
constexpr size_t kMusicRing = size_t(1) << 17;

const std::map<std::string, std::function<MusicPiece()>, std::less<>>& pieces() {
    static const std::map<std::string, std::function<MusicPiece()>, std::less<>> table = {
        {"menuMusic", [] { return music::menu(kMusicPeak); }},
        {"gamePlayMusic", [] { return music::arena(music::Arena::DustBowl, kMusicPeak); }},
        {"gamePlayMusicSteelYard", [] { return music::arena(music::Arena::SteelYard, kMusicPeak); }},
        {"gamePlayMusicIronPit", [] { return music::arena(music::Arena::IronPit, kMusicPeak); }},
    };
    return table;
}

// --- the table ----------------------------------------------------------------------------------

using Recipe = std::function<engine::AudioClipPtr(const std::string&)>;

const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> t = {
            {"buttonClickSound", buttonClick},
            {"TypingSound", typing},
            {"coinsSound", coins},
            {"StarSound", star},
            {"NextOpponent", nextOpponent},
            {"levelSuccessSound", levelSuccess},
            {"levelFailSound", levelFail},
            {"levelFail2Sound", levelFail2},
            {"LevelUp", levelUp},
            {"Rain", rain},
            {"Drinking", drinking},
            {"Eating", eating},
            {"DerCutScene", cutSceneSting},
            {"Crash", crash},
            {"Whoosh", whoosh},
            {"Explosion", explosion},
            {"Engine", engineTone},
            {"Crowd", crowd},
            {"CrowdCheer", crowdCheer},
        };
        for (const char* d : {"DogAttack1Sound", "DogAttack2Sound", "DogRunningSound", "DogWalkSound", "DogGotHitSound",
                              "DogJumpSound", "DogdeathSound", "DogPuppiesSound", "DogMeetfriendSound"})
            t.emplace(d, dog);
        for (const auto& [animalName, cry] : animals()) {
            t.emplace(animalName + "DyingSound", [cry](const std::string& n) { return animal(n, cry, true); });
            if (cry.attacks)
                t.emplace(animalName + "AttackSound", [cry](const std::string& n) { return animal(n, cry, false); });
        }
        return t;
    }();
    return table;
}

} // namespace

engine::AudioClipPtr SoundBank::clip(std::string_view name) {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (auto p = pieces().find(name); p != pieces().end()) {
        // The score only now; the ring is written as the piece is heard.
        auto piece = std::make_shared<MusicPiece>(p->second());
        auto streamed = engine::AudioClip::streamed(std::string(name), piece->sampleRate(), piece->frames(), kMusicRing,
                                                    [piece](uint64_t from, std::span<int16_t> out) { piece->render(from, out); });
        cache.emplace(std::string(name), streamed);
        return streamed;
    }
    auto r = recipes().find(name);
    if (r == recipes().end()) return nullptr;
    // Only the length now: the samples are made when the clip is first heard, on the mixer's worker.
    engine::AudioClipPtr shape;
    {
        Synth::LengthOnly measure;
        shape = r->second(std::string(name));
    }
    auto made = engine::AudioClip::lazy(std::string(name), shape->sampleRate, shape->frames(),
                                        [recipe = r->second, n = std::string(name)] { return std::move(recipe(n)->samples); });
    cache.emplace(std::string(name), made);
    return made;
}

engine::AudioClipPtr SoundBank::synthesize(std::string_view name) {
    if (auto p = pieces().find(name); p != pieces().end()) {
        auto whole = std::make_shared<engine::AudioClip>();
        whole->name = std::string(name);
        MusicPiece piece = p->second();
        whole->sampleRate = piece.sampleRate();
        whole->samples = piece.renderAll();
        return whole;
    }
    auto r = recipes().find(name);
    return r == recipes().end() ? nullptr : r->second(std::string(name));
}

const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto& [n, _] : recipes()) v.push_back(n);
        for (const auto& [n, _] : pieces()) v.push_back(n);
        return v;
    }();
    return all;
}

bool SoundBank::isLoop(std::string_view name) {
    for (std::string_view l : {"Rain", "DogRunningSound", "DogWalkSound", "Engine", "Crowd"})
        if (l == name) return true;
    return pieces().contains(name);
}

} // namespace game
