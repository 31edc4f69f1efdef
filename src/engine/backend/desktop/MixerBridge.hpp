#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/backend/desktop/ClipRenderQueue.hpp"

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSource;

// Mirrors the engine's audio sources onto SDL_mixer channels, one channel per source. Each channel runs
// a generator that reads the source's clip at its pitch, so engine tones can follow the truck's speed.
class MixerBridge {
public:
    MixerBridge() = default;
    MixerBridge(const MixerBridge&) = delete;
    MixerBridge& operator=(const MixerBridge&) = delete;
    ~MixerBridge();

    // Opens the audio device, or SDL's dummy driver with one log line when there is none.
    bool init();
    // Called once per frame, after the game has run.
    void sync();
    void shutdown();
    bool usingDummyDriver() const { return dummy_; }
    // True when nothing can be heard (SDL's dummy driver, chosen or fallen back to): lazy clips are then
    // never synthesized, and sources that wait for one simply stay silent.
    bool silent() const { return silent_; }
    // Channels playing now (for tests and the frame report).
    int activeChannels() const;

    // What the audio thread reads for one channel. The clip and the start phase are written only while
    // the channel is halted (SDL_mixer's halt and play take the audio lock); the rest is atomic.
    struct Voice {
        AudioClipPtr clip;
        double phase = 0.0;
        std::atomic<float> pitch{1.0f};
        std::atomic<bool> loop{false};
        std::atomic<bool> finished{false};
    };

private:
    struct Channel {
        int index = -1;
        int playCount = -1;
        const AudioClip* clip = nullptr;
        bool paused = false;
        bool used = false;
    };
    static void generate(int channel, void* stream, int len, void* udata);
    int allocateChannel();
    void release(Channel& c);

    bool open_ = false;
    bool dummy_ = false;
    bool silent_ = false;
    ClipRenderQueue renderQueue_;
    int deviceRate_ = 44100;
    int channelsOut_ = 2;
    Mix_Chunk* carrier_ = nullptr;
    std::vector<Uint8> carrierData_;
    std::unordered_map<const AudioSource*, Channel> channels_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
};

} // namespace engine
