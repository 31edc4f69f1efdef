#pragma once
#include "engine/audio/AudioMixer.hpp"
#include "engine/backend/desktop/ClipRenderQueue.hpp"

#include <cstdint>
#include <memory>

namespace engine {

// The window's sound: opens the device through SDL_mixer and hands it the engine's own mix
// (AudioMixer), which takes the whole output; lazy clips are made on a worker as they come up.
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
    // Sources with a voice now (for tests and the frame report).
    int activeChannels() const { return mixer_ ? mixer_->activeVoices() : 0; }
    // The mix itself (null before init or without a device).
    const AudioMixer* mixer() const { return mixer_.get(); }

private:
    static void fill(void* self, uint8_t* stream, int len);

    bool open_ = false;
    bool dummy_ = false;
    bool silent_ = false;
    ClipRenderQueue renderQueue_;
    std::unique_ptr<AudioMixer> mixer_;
};

} // namespace engine
