/*
 * Plays the engine's audio sources through SDL_mixer. sync() gives each audible source a mixer
 * channel and writes its settings into that channel's Voice. generate() runs on the audio thread
 * as a channel effect and turns the Voice's clip into samples, written over a silent carrier
 * chunk. init() fills the contexts() table that leads from a channel number to its Voice, before
 * any channel plays. Clips that are not ready go to the render queue while their sources wait, and
 * shutdown() stops playback before the Voices are destroyed.
 */
#include "engine/backend/desktop/MixerBridge.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {
constexpr int kRate = 44100;
struct GenContext {
    MixerBridge::Voice* voice;
    int deviceRate;
    int channels;
};
bool exists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// Either sound variable counts as a yes without a further check; otherwise a device directory or a
// sound server's socket has to exist.
bool hardwareOrServer() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (exists("/dev/snd")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir = runtime ? runtime : "";
    return exists(dir + "/pulse/native") || exists(dir + "/pipewire-0");
}

// One table for the whole process, because the static callback has no bridge to ask. It serves one
// open bridge at a time.
std::vector<GenContext>& contexts() {
    static std::vector<GenContext> c;
    return c;
}
} // namespace

MixerBridge::~MixerBridge() { shutdown(); }

bool MixerBridge::init() {
    // SDL_mixer stamps a pause with SDL's tick count, and a stamp of 0 reads as "not paused": start the
    // clock first.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    SDL_Delay(1);
    auto openDevice = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // No format changes are allowed, because generate() writes signed 16-bit samples.
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            // The driver is chosen when the subsystem starts, so it has to be shut down again for
            // the dummy hint to take effect on the second try.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    // Without sound hardware or a sound server, asking ALSA only fills the terminal with its complaints.
    bool tryDevice = hardwareOrServer();
    if (!tryDevice || !openDevice()) {
        // Taken now, since the second attempt may overwrite SDL's error text.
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
    // The dummy driver can also be chosen through the environment, where the first attempt
    // succeeds and dummy_ stays false.
    silent_ = dummy_ || (driver && std::string(driver) == "dummy");
    int freq = kRate, chans = 2;
    Uint16 fmt = AUDIO_S16SYS;
    Mix_QuerySpec(&freq, &fmt, &chans);
    deviceRate_ = freq;
    channelsOut_ = chans;
    // A silent looping chunk keeps each channel running; the generator writes the real samples.
    carrierData_.assign(size_t(4096) * size_t(chans) * 2, 0);
    // The chunk points into carrierData_ without copying it, so the vector must not be resized or
    // freed while the chunk is in use.
    carrier_ = Mix_QuickLoad_RAW(carrierData_.data(), Uint32(carrierData_.size()));
    Mix_AllocateChannels(32);
    allocated_ = 32;
    // Pushed in reverse, so channel 0 is handed out first.
    for (int i = allocated_ - 1; i >= 0; --i) freeChannels_.push_back(i);
    voices_.resize(size_t(allocated_));
    // Voices live behind pointers because their atomics cannot be moved and the contexts keep
    // their addresses.
    for (auto& v : voices_) v = std::make_unique<Voice>();
    contexts().assign(size_t(allocated_), GenContext{});
    for (int i = 0; i < allocated_; ++i) contexts()[size_t(i)] = {voices_[size_t(i)].get(), deviceRate_, channelsOut_};
    open_ = true;
    return true;
}

void MixerBridge::shutdown() {
    // Stops the worker even if no device was ever opened. The check after it lets the destructor
    // follow an explicit shutdown().
    renderQueue_.stop();
    if (!open_) return;
    // Channels are halted before the carrier is freed, as the mixer is still reading from it until
    // then.
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    for (int i = 0; i < allocated_; ++i) Mix_UnregisterAllEffects(i);
    if (carrier_) Mix_FreeChunk(carrier_);
    carrier_ = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channels_.clear();
    open_ = false;
}

void MixerBridge::generate(int channel, void* stream, int len, void*) {
    if (channel < 0 || size_t(channel) >= contexts().size()) return;
    GenContext& ctx = contexts()[size_t(channel)];
    Voice& v = *ctx.voice;
    auto* out = static_cast<Sint16*>(stream);
    // len is in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    int frames = len / (2 * ctx.channels);
    const AudioClip* clip = v.clip.get();
    if (!clip || !clip->ready() || clip->samples.empty() || v.finished.load()) {
        std::fill(out, out + frames * ctx.channels, Sint16(0));
        return;
    }
    const auto& s = clip->samples;
    bool loop = v.loop.load();
    // Clip samples to advance per output frame: a 22050 Hz clip at pitch 1.5 on a 44100 Hz device
    // steps by 0.75. The floor of 0.01 keeps a zero or negative pitch moving forward.
    double step = double(std::max(0.01f, v.pitch.load())) * double(clip->sampleRate) / double(ctx.deviceRate);
    double n = double(s.size());
    for (int f = 0; f < frames; ++f) {
        float sample = 0.0f;
        if (!v.finished.load(std::memory_order_relaxed)) {
            // Blends two neighbouring samples: phase 10.25 takes three quarters of sample 10 and
            // one quarter of sample 11. After the last sample comes the first one when looping,
            // otherwise the last again.
            size_t i = size_t(v.phase);
            double frac = v.phase - double(i);
            float a = AudioClip::toFloat(s[std::min(i, s.size() - 1)]);
            float b = AudioClip::toFloat(s[i + 1 < s.size() ? i + 1 : (loop ? 0 : s.size() - 1)]);
            sample = float(a + (b - a) * frac);
            v.phase += step;
            // A loop keeps the overshoot so its timing does not drift: phase 1000.5 in a clip of
            // 1000 samples wraps to 0.5.
            if (v.phase >= n) {
                if (loop)
                    v.phase = std::fmod(v.phase, n);
                else
                    v.finished = true;
            }
        }
        // Full scale is 32000, a little under the 16-bit limit. The same mono sample goes to every
        // output channel.
        Sint16 q = Sint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32000.0f));
        for (int c = 0; c < ctx.channels; ++c) out[f * ctx.channels + c] = q;
    }
}

int MixerBridge::allocateChannel() {
    if (freeChannels_.empty()) return -1;
    int c = freeChannels_.back();
    freeChannels_.pop_back();
    return c;
}

// The channel is halted before it returns to the free list. Setting the index to -1 makes a second
// release do nothing.
void MixerBridge::release(Channel& c) {
    if (c.index < 0) return;
    Mix_HaltChannel(c.index);
    Mix_UnregisterAllEffects(c.index);
    freeChannels_.push_back(c.index);
    c.index = -1;
}

int MixerBridge::activeChannels() const {
    if (!open_) return 0;
    return Mix_Playing(-1);
}

void MixerBridge::sync() {
    if (!open_) return;
    for (auto& clip : AudioSystem::takePrepared())
        if (!silent_) renderQueue_.request(clip, false);
    // Marks are cleared here, set for audible sources below, and entries left unmarked are
    // released at the end. That last pass uses the stored source pointers only as keys, so a
    // source that is gone is never touched.
    for (auto& [_, c] : channels_) c.used = false;
    bool listenerPaused = AudioSystem::listenerPaused();
    float master = std::clamp(AudioSystem::masterVolume(), 0.0f, 1.0f);

    for (AudioSource* src : AudioSystem::sources()) {
        if (!src || src->destroyed()) continue;
        bool audible = src->isPlaying() && src->clip && src->isActiveAndEnabled();
        // A clip that is not made yet: made on the worker, at once if it should be heard now, and the
        // source joins in where its playback has got to when it is ready.
        if (src->clip && !src->clip->ready()) {
            if (!silent_) renderQueue_.request(src->clip, audible);
            audible = false;
        }
        auto it = channels_.find(src);
        if (!audible) {
            // Released at once, so that a source later in this same pass can take the channel.
            if (it != channels_.end()) {
                release(it->second);
                channels_.erase(it);
            }
            continue;
        }
        Channel& ch = channels_[src];
        ch.used = true;
        // A source that found no channel keeps its entry with index -1 and tries again on the next
        // sync().
        if (ch.index < 0) {
            ch.index = allocateChannel();
            if (ch.index < 0) continue; // every channel busy: this sound waits
            ch.playCount = -1;
        }
        Voice& v = *voices_[size_t(ch.index)];
        // The play count catches a restart of the same clip; the pointer catches a clip swapped
        // without a new play.
        if (ch.playCount != src->playCount() || ch.clip != src->clip.get()) {
            // A new play: start the generator where the engine's playback is now.
            Mix_HaltChannel(ch.index);
            v.clip = src->clip;
            // Playback 1.5 seconds in at 44100 Hz starts at sample 66150, which is how a source
            // whose clip came late joins in the middle.
            v.phase = double(src->time()) * double(src->clip->sampleRate);
            v.finished = false;
            ch.playCount = src->playCount();
            ch.clip = src->clip.get();
            Mix_UnregisterAllEffects(ch.index);
            // Earlier effects are removed first so the generator runs once per buffer, and it is
            // registered before playing so that the first buffer already has sound.
            Mix_RegisterEffect(ch.index, &MixerBridge::generate, nullptr, nullptr);
            // The carrier loops without end; the generator marks the end of a clip through
            // finished.
            Mix_PlayChannel(ch.index, carrier_, -1);
            ch.paused = false;
        }
        v.loop = src->loop;
        v.pitch = src->pitch;
        // Volume 0.5 with master 0.8 and group 1 gives 0.4, which is 51 of the mixer's 128 steps.
        float vol = src->mute ? 0.0f : std::clamp(src->volume, 0.0f, 1.0f) * master * AudioSystem::groupVolume(src->group);
        Mix_Volume(ch.index, int(std::lround(vol * MIX_MAX_VOLUME)));
        bool pause = src->isPaused() || (listenerPaused && !src->ignoreListenerPause);
        // The mixer is told only about changes. Starting a channel also unpauses it, which is why
        // a new play resets the flag above.
        if (pause != ch.paused) {
            if (pause)
                Mix_Pause(ch.index);
            else
                Mix_Resume(ch.index);
            ch.paused = pause;
        }
    }
    // Sources that went away.
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (!it->second.used) {
            release(it->second);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
