// The mix as it leaves for the sound device: its samples, rendered without a device.
#include "EngineFixture.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

using namespace engine;

namespace {

constexpr int kRate = 44100;

AudioClipPtr clipOf(const std::string& name, size_t frames, const std::function<float(size_t)>& at) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) c->samples[i] = AudioClip::toPcm(at(i));
    return c;
}

// A crash's shape: a burst of noise that starts at full strength and dies away.
AudioClipPtr crash() {
    uint32_t seed = 7;
    return clipOf("crash", kRate * 9 / 10, [seed](size_t i) mutable {
        seed = seed * 1664525u + 1013904223u;
        float noise = float(int32_t(seed)) / 2147483648.0f;
        return 0.9f * noise * std::exp(-float(i) / (0.15f * kRate));
    });
}

AudioClipPtr sine(float hz, float amplitude, float seconds = 1.0f) {
    return clipOf("sine", size_t(seconds * kRate),
                  [=](size_t i) { return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / kRate); });
}

double dB(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

struct Mix {
    std::vector<int16_t> samples; // interleaved stereo
    int peak() const {
        int p = 0;
        for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
        return p;
    }
    // RMS of one channel (0 left, 1 right) over [from, to) seconds, of full scale.
    double rms(int channel, double from = 0.0, double to = 1e9) const {
        size_t a = size_t(from * kRate), b = std::min(samples.size() / 2, size_t(to * kRate));
        double sum = 0.0;
        for (size_t f = a; f < b; ++f) sum += double(samples[2 * f + channel]) * double(samples[2 * f + channel]);
        return b > a ? std::sqrt(sum / double(b - a)) / 32767.0 : 0.0;
    }
    // The share of the left channel's energy that changes from one sample to the next: higher for a
    // brighter sound.
    double brightness() const {
        double level = 0.0, change = 0.0;
        for (size_t f = 1; f < samples.size() / 2; ++f) {
            double d = double(samples[2 * f]) - double(samples[2 * f - 2]);
            change += d * d;
            level += double(samples[2 * f]) * double(samples[2 * f]);
        }
        return level > 0.0 ? change / level : 0.0;
    }
};

class AudioMixerTest : public EngineFixture {
protected:
    AudioSource* source(const AudioClipPtr& clip, glm::vec3 at = {}, bool spatial = false) {
        auto* o = scene().createObject("Source" + std::to_string(++made_));
        o->transform.localPosition = at;
        auto* s = o->addComponent<AudioSource>();
        s->clip = clip;
        s->spatial = spatial;
        return s;
    }
    // One frame of the game, then `seconds` of its sound.
    Mix play(AudioMixer& mixer, double seconds) {
        frames(1);
        mixer.update(listener);
        Mix m;
        m.samples.resize(size_t(seconds * kRate) * 2);
        // In the device's blocks, as the audio thread asks for them.
        for (size_t at = 0; at < m.samples.size(); at += 2048)
            mixer.render(m.samples.data() + at, int(std::min<size_t>(2048, m.samples.size() - at) / 2));
        return m;
    }
    // At the origin, looking along +z with +x to the right.
    std::optional<AudioListener> listener = AudioListener{};
    int made_ = 0;
};

TEST_F(AudioMixerTest, TenCrashesInOneFrameOverTheMusicStayUnderFullScale) {
    AudioMixer mixer(kRate);
    auto* music = source(sine(110.0f, 0.45f));
    music->group = AudioGroup::Music;
    music->loop = true;
    music->play();
    auto clip = crash();
    std::vector<AudioSource*> crashes;
    for (int i = 0; i < 10; ++i) {
        // All around the camera, near enough to be heard at full volume.
        float turn = float(i) * 0.63f;
        auto* c = source(clip, {6.0f * std::sin(turn), 0.0f, 6.0f * std::cos(turn)}, true);
        c->ducksMusic = true;
        c->play();
        crashes.push_back(c);
    }
    Mix m = play(mixer, 0.6);
    float summedLeft = 0.0f;
    for (auto* c : crashes) summedLeft += mixer.heard(c)->left;
    ASSERT_GT(summedLeft * 0.9f, 3.0f) << "summed as they are, the crashes alone would be far over full scale";
    EXPECT_LT(m.peak(), 32767);
    EXPECT_LE(m.peak(), int(MasterBus::kCeiling * 32767.0f) + 1);
    EXPECT_GT(m.peak(), int(0.8f * MasterBus::kCeiling * 32767.0f)) << "limited, not silenced";
    EXPECT_LT(mixer.bus().musicGain(), 0.75f) << "the music is still ducked under the crashes' tail";
}

// Below the ceiling the master stage changes nothing: effects keep the levels they have between them.
TEST_F(AudioMixerTest, AQuietMixLeavesTheMasterStageUnchanged) {
    AudioMixer mixer(kRate);
    auto* tone = source(sine(440.0f, 0.5f));
    tone->volume = 0.6f;
    tone->loop = true;
    tone->play();
    Mix m = play(mixer, 0.5);
    // The limiter's look-ahead delays the mix by a couple of milliseconds; the clip is heard from its
    // first sample.
    const int delay = mixer.bus().lookahead() - 1;
    int worst = 0;
    for (size_t f = size_t(delay); f < m.samples.size() / 2; ++f) {
        float expected = 0.6f * AudioClip::toFloat(tone->clip->samples[(f - size_t(delay)) % tone->clip->samples.size()]);
        worst = std::max(worst, std::abs(int(m.samples[2 * f]) - int(std::lround(expected * 32767.0f))));
    }
    EXPECT_LE(worst, 1);
    EXPECT_FLOAT_EQ(mixer.bus().limiterGain(), 1.0f);
}

// A source heard only after it has been playing a while (its clip was made late, or a pool's voice came
// free) comes in where the engine's playback has got to, faded in rather than with a click.
TEST_F(AudioMixerTest, ASourceThatJoinsLateFadesInWhereItsPlaybackIs) {
    AudioMixer mixer(kRate);
    const size_t length = kRate;
    auto* rising = source(clipOf("rising", length, [&](size_t i) { return 0.8f * float(i) / float(length); }));
    rising->play();
    frames(9);
    ASSERT_GT(rising->time(), AudioMixer::kFreshPlay);
    Mix m = play(mixer, 0.1);
    const size_t delay = size_t(mixer.bus().lookahead() - 1);
    const double at = double(rising->time()) * kRate;
    EXPECT_LT(std::abs(int(m.samples[2 * delay])), 400) << "starts near silence";
    for (size_t k : {size_t(300), size_t(2000)}) {
        double expected = 0.8 * (at + double(k)) / double(length) * 32767.0;
        EXPECT_NEAR(double(m.samples[2 * (delay + k)]), expected, 3.0) << k << " frames in";
    }
}

TEST_F(AudioMixerTest, ACrashIsHeardFromItsSideAndQuieterFartherAway) {
    auto clip = crash();
    double brightness = 0.0;
    auto heard = [&](glm::vec3 at) {
        AudioMixer mixer(kRate);
        auto* c = source(clip, at, true);
        c->play();
        Mix m = play(mixer, 0.8);
        c->stop();
        brightness = m.brightness();
        return std::pair{dB(m.rms(0)), dB(m.rms(1))};
    };
    constexpr double kSideMarginDb = 8.0;
    auto [leftL, leftR] = heard({-10, 0, 0});
    EXPECT_GT(leftL - leftR, kSideMarginDb) << "10 m to the left";
    auto [rightL, rightR] = heard({10, 0, 0});
    EXPECT_GT(rightR - rightL, kSideMarginDb) << "10 m to the right";
    auto [behindL, behindR] = heard({0, 0, -10});
    double behindBrightness = brightness;
    auto [aheadL, aheadR] = heard({0, 0, 10});
    EXPECT_LT(behindBrightness, 0.6 * brightness) << "muffled behind";
    EXPECT_NEAR(behindL, behindR, 0.1) << "straight behind is centred";
    EXPECT_NEAR(aheadL, aheadR, 0.1);
    EXPECT_LT(behindL, aheadL - 1.0) << "and a little quieter than ahead";
    auto [nearL, nearR] = heard({0, 0, 5});
    auto [farL, farR] = heard({0, 0, 40});
    EXPECT_LT(farL, nearL - 10.0) << "40 m away against 5 m";
    EXPECT_NEAR(nearL, aheadL, 0.1) << "within the near range the volume is whole";
}

TEST_F(AudioMixerTest, LoudEffectsDuckTheMusicAFewDecibelsAndItComesBackSmoothly) {
    AudioMixer mixer(kRate);
    auto* music = source(sine(220.0f, 0.25f));
    music->group = AudioGroup::Music;
    music->loop = true;
    music->play();
    auto* knock = source(clipOf("knock", kRate / 5, [](size_t i) { return i % 50 < 25 ? 0.28f : -0.28f; }));
    knock->ducksMusic = true;
    knock->play();
    Mix knocked = play(mixer, 0.5);
    EXPECT_NEAR(dB(knocked.rms(0, 0.25, 0.5)), dB(0.25 / std::sqrt(2.0)), 0.1) << "a light knock leaves the music alone";
    auto* bang = source(clipOf("bang", kRate / 5, [](size_t i) { return i % 50 < 25 ? 0.6f : -0.6f; }));
    bang->ducksMusic = true;
    Mix before = play(mixer, 0.5);
    bang->play();
    Mix after = play(mixer, 3.5);
    // The bang is over after 0.2 s; what is heard from then on is the music alone.
    double calm = dB(before.rms(0, 0.1, 0.5));
    double ducked = dB(after.rms(0, 0.25, 0.3));
    EXPECT_LT(ducked, calm - 3.0);
    EXPECT_GT(ducked, calm - MasterBus::kMaxDuckDb - 0.5);
    EXPECT_NEAR(dB(after.rms(0, 3.0, 3.5)), calm, 0.5) << "restored";
    double last = ducked, steepest = 0.0;
    for (double t = 0.3; t < 3.0; t += 0.05) {
        double level = dB(after.rms(0, t, t + 0.05));
        steepest = std::max(steepest, level - last);
        last = level;
    }
    EXPECT_LT(steepest, 1.0) << "no jump back up, dB per 50 ms";
}

TEST_F(AudioMixerTest, APoolOfEnginesIsHeardOnlyOnItsNearestVoices) {
    AudioSystem::setVoiceLimit("Engines", 4);
    AudioMixer mixer(kRate);
    auto tone = sine(80.0f, 0.3f);
    std::vector<AudioSource*> engines;
    for (int i = 0; i < 6; ++i) {
        auto* e = source(tone, {0, 0, 5.0f + 6.0f * float(i)}, true);
        e->voicePool = "Engines";
        e->loop = true;
        e->play();
        engines.push_back(e);
    }
    auto* own = source(tone);
    own->loop = true;
    own->play();
    play(mixer, 0.1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mixer.heard(engines[size_t(i)]).has_value(), i < 4) << i;
    EXPECT_TRUE(mixer.heard(own)) << "a source outside the pool is not counted in it";
    engines[5]->transform().localPosition = {2, 0, 0};
    play(mixer, 0.1);
    EXPECT_TRUE(mixer.heard(engines[5]));
    EXPECT_FALSE(mixer.heard(engines[3])) << "the farthest gave up its voice";
    EXPECT_EQ(mixer.activeVoices(), 5);
}

TEST_F(AudioMixerTest, WithoutAListenerEverySourceIsCentredAtItsOwnVolume) {
    listener.reset();
    AudioMixer mixer(kRate);
    auto* far = source(sine(300.0f, 0.3f), {-60, 0, 0}, true);
    far->volume = 0.5f;
    far->play();
    Mix m = play(mixer, 0.2);
    EXPECT_FLOAT_EQ(mixer.heard(far)->left, 0.5f);
    EXPECT_FLOAT_EQ(mixer.heard(far)->right, 0.5f);
    EXPECT_NEAR(dB(m.rms(0)), dB(0.5 * 0.3 / std::sqrt(2.0)), 0.1);
}

// A piece longer than its ring plays on through it without a seam, from its top even when it had to
// wait for its first stretch, and round its loop: the mixer keeps the ring written ahead each frame.
TEST_F(AudioMixerTest, AStreamedPiecePlaysOnThroughItsRingFromItsTop) {
    constexpr size_t kPiece = 30000, kRing = 4096;
    auto piece = [](uint64_t k) { return 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * float(k % kPiece) / kRate); };
    uint64_t expectedFrom = 0;
    int outOfOrder = 0;
    auto clip = AudioClip::streamed("piece", kRate, kPiece, kRing, [&](uint64_t from, std::span<int16_t> out) {
        if (from != expectedFrom) ++outOfOrder;
        for (size_t i = 0; i < out.size(); ++i) out[i] = AudioClip::toPcm(piece(from + i));
        expectedFrom = from + out.size();
    });
    AudioMixer mixer(kRate);
    auto* music = source(clip);
    music->loop = true;
    music->play();
    // Not made for a few frames (a device's worker would be making it): the piece waits, unheard.
    for (int i = 0; i < 5; ++i) {
        frames(1);
        mixer.update(listener);
    }
    EXPECT_FALSE(mixer.heard(music));
    clip->pcm();
    EXPECT_EQ(clip->samples.size(), kRing) << "it holds its ring, not the piece";
    std::vector<int16_t> out;
    for (int frame = 0; frame < 80; ++frame) {
        frames(1);
        mixer.update(listener);
        std::vector<int16_t> block(735 * 2);
        mixer.render(block.data(), 735);
        out.insert(out.end(), block.begin(), block.end());
    }
    ASSERT_GT(out.size() / 2, kPiece + kRing) << "played round the loop and the ring many times";
    EXPECT_EQ(outOfOrder, 0) << "one play is written in order";
    // The limiter's look-ahead delays the mix by a couple of milliseconds.
    const size_t delay = size_t(mixer.bus().lookahead() - 1);
    int worst = 0;
    for (size_t f = delay; f < out.size() / 2; ++f)
        worst = std::max(worst, std::abs(int(out[2 * f]) - int(std::lround(piece(f - delay) * 32767.0f))));
    EXPECT_LE(worst, 2) << "the piece's own samples, from its first";
}

} // namespace
