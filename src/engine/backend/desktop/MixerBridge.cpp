#include "engine/backend/desktop/MixerBridge.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {
constexpr int kRate = 44100;
bool exists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

bool hardwareOrServer() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (exists("/dev/snd")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir = runtime ? runtime : "";
    return exists(dir + "/pulse/native") || exists(dir + "/pipewire-0");
}
} // namespace

MixerBridge::~MixerBridge() { shutdown(); }

bool MixerBridge::init() {
    auto openDevice = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    // Without sound hardware or a sound server, asking ALSA only fills the terminal with its complaints.
    bool tryDevice = hardwareOrServer();
    if (!tryDevice || !openDevice()) {
        std::string why = tryDevice ? SDL_GetError() : "none found";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice()) {
            Log::error("audio: no device and no dummy driver (" + std::string(SDL_GetError()) + "); playing silently");
            return false;
        }
        dummy_ = true;
        Log::info("audio: no sound device (" + why + "); using SDL's dummy driver");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    silent_ = dummy_ || (driver && std::string(driver) == "dummy");
    int freq = kRate, chans = 2;
    Uint16 fmt = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &fmt, &chans);
    if (fmt != AUDIO_S16SYS || chans != 2) {
        // Opened as asked or not at all (no changes allowed above); anything else would be noise.
        Log::error("audio: the device opened as something other than 16-bit stereo; playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_ = std::make_unique<AudioMixer>(freq);
    Mix_HookMusic(&MixerBridge::fill, this);
    open_ = true;
    return true;
}

void MixerBridge::shutdown() {
    renderQueue_.stop();
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer_.reset();
    open_ = false;
}

void MixerBridge::fill(void* self, uint8_t* stream, int len) {
    auto* bridge = static_cast<MixerBridge*>(self);
    bridge->mixer_->render(reinterpret_cast<int16_t*>(stream), len / int(2 * sizeof(int16_t)));
}

void MixerBridge::sync() {
    if (!open_) return;
    for (auto& clip : AudioSystem::takePrepared())
        if (!silent_) renderQueue_.request(clip, false);
    // A clip that is not made yet: made on the worker, at once if it should be heard now, and the
    // source joins in where its playback has got to when it is ready.
    if (!silent_)
        for (AudioSource* src : AudioSystem::sources())
            if (src && !src->destroyed() && src->clip && !src->clip->ready())
                renderQueue_.request(src->clip, src->isPlaying() && src->isActiveAndEnabled());
    mixer_->update(AudioListener::fromCameras());
}

} // namespace engine
