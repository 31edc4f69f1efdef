#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/MasterBus.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

class AudioSource;

// Mixes the engine's audio sources into 16-bit stereo: one voice a source, read at its pitch (so engine
// tones follow the truck's speed), placed around the listener, summed in floats and finished by the
// master bus (music ducking, peak limiter). update() runs on the game's thread after each frame and
// render() on the sound device's; they share only the voices' settings, under a lock held briefly.
class AudioMixer {
public:
    static constexpr int kVoices = 32;
    // A source this far into its clip (seconds) when first heard has been playing unheard for a while.
    static constexpr float kFreshPlay = 0.05f;
    // How far a sound straight behind is muffled: a one-pole low-pass of this strength (near 3 kHz).
    static constexpr float kMuffleDepth = 0.65f;

    explicit AudioMixer(int deviceRate = 44100);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Which sources sound now, how loud and where. Without a listener every source is centred at its
    // own volume. A source whose clip is not made yet waits for it, silent; a streamed clip's ring is
    // written on ahead of its voice here (AudioClip::keepAhead).
    void update(const std::optional<AudioListener>& listener);
    // The next `frames` frames, interleaved stereo.
    void render(int16_t* out, int frames);

    // Sources with a voice after the last update (held ones too).
    int activeVoices() const { return int(slots_.size()); }
    // The voice settings of a source after the last update, for tests and the frame report.
    struct Heard {
        float left = 0.0f, right = 0.0f;
        bool paused = false;
    };
    std::optional<Heard> heard(const AudioSource* source) const;
    const MasterBus& bus() const { return bus_; }

private:
    // A voice as update() leaves it for render(). `start` changes when the voice is to start over at
    // `startPhase` (a new play, another clip, another source).
    struct Setting {
        AudioClipPtr clip;
        unsigned start = 0;
        double startPhase = 0.0;
        float pitch = 1.0f;
        float left = 0.0f, right = 0.0f;
        float muffle = 0.0f;
        bool loop = false;
        bool music = false;
        bool ducks = false;
        bool held = false; // paused: it fades out and keeps its place
        bool joinsLate = false; // starts partway into its clip: it fades in
        bool on = false; // off: it fades out and falls silent
    };
    // What only render() touches.
    struct Playing {
        Setting set;
        double phase = 0.0;
        float left = 0.0f, right = 0.0f; // the gains reached, glided to the setting's each block
        float open = 1.0f, low = 0.0f;    // the muffling low-pass: its coefficient reached, its state
        bool finished = true;
    };
    struct Slot {
        int voice = -1;
        int playCount = -1;
        const AudioClip* clip = nullptr;
    };
    void mixVoice(Playing& p, int frames);

    int rate_;
    std::unordered_map<const AudioSource*, Slot> slots_;
    std::array<Setting, kVoices> settings_{};
    unsigned starts_ = 0;

    std::mutex lock_;
    std::array<Setting, kVoices> shared_{};
    std::array<Playing, kVoices> playing_{};
    std::array<float, 2 * MasterBus::kMaxBlock> effects_{}, music_{};
    std::array<float, MasterBus::kMaxBlock> key_{};
    MasterBus bus_;
};

} // namespace engine
