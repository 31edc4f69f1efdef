#include "engine/audio/AudioSource.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {
std::vector<AudioSource*>& list() {
    static std::vector<AudioSource*> l;
    return l;
}
std::vector<AudioSystem::PlayEvent>& plays() {
    static std::vector<AudioSystem::PlayEvent> p;
    return p;
}
std::map<std::string, int, std::less<>>& voiceLimits() {
    static std::map<std::string, int, std::less<>> l;
    return l;
}
} // namespace

// The list holds raw pointers, so a source must leave it before its memory goes, even if onDestroy
// never ran.
AudioSource::~AudioSource() { AudioSystem::remove(this); }

void AudioSource::awake() {
    AudioSystem::add(this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    playing_ = false;
    delayed_ = false;
}

void AudioSource::onDestroy() { AudioSystem::remove(this); }

void AudioSource::play() {
    AudioSystem::add(this);
    position_ = 0.0f;
    paused_ = false;
    delayed_ = false;
    playing_ = bool(clip);
    ++playCount_;
    if (clip) AudioSystem::recordPlay(*this, clip->name);
}

void AudioSource::playDelayed(float seconds) {
    // play() runs first, so the start is counted and logged at once, not when the delay ends.
    play();
    if (seconds > 0.0f && playing_) {
        delayed_ = true;
        delay_ = seconds;
    }
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float) {
    // A one-shot replaces the current clip on this source's channel.
    if (!oneShot) return;
    clip = oneShot;
    bool wasLoop = loop;
    loop = false;
    play();
    loop = wasLoop;
}

void AudioSource::stop() {
    playing_ = false;
    delayed_ = false;
    paused_ = false;
    position_ = 0.0f;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}
void AudioSource::unPause() { paused_ = false; }

void AudioSource::advance(float realDelta, bool listenerPaused) {
    if (!playing_ || paused_) return;
    if (listenerPaused && !ignoreListenerPause) return;
    if (delayed_) {
        delay_ -= realDelta;
        if (delay_ > 0.0f) return;
        delayed_ = false;
        // delay_ is now zero or negative, and its size is the part of the frame after the start: a
        // delay of 0.01 s in a 0.03 s frame leaves 0.02 s to play.
        realDelta = -delay_;
    }
    // The floor keeps the position moving forward at zero or negative pitch, so a clip that does
    // not loop still ends.
    position_ += realDelta * std::max(0.01f, pitch);
    float len = clip ? clip->length() : 0.0f;
    if (position_ >= len) {
        if (loop && len > 0.0f) {
            while (position_ >= len) position_ -= len;
        } else {
            playing_ = false;
            position_ = 0.0f;
        }
    }
}

const std::vector<AudioSource*>& AudioSystem::sources() { return list(); }
void AudioSystem::add(AudioSource* s) {
    if (std::find(list().begin(), list().end(), s) == list().end()) list().push_back(s);
}
void AudioSystem::remove(AudioSource* s) { std::erase(list(), s); }

void AudioSystem::setVoiceLimit(const std::string& pool, int voices) {
    if (voices > 0)
        voiceLimits()[pool] = voices;
    else
        voiceLimits().erase(pool);
}

int AudioSystem::voiceLimit(const std::string& pool) {
    auto it = voiceLimits().find(pool);
    return it == voiceLimits().end() ? 0 : it->second;
}

void AudioSystem::tick(float realDelta) {
    for (auto* s : std::vector<AudioSource*>(list()))
        if (!s->destroyed()) s->advance(realDelta, listenerPaused_);
}

const std::vector<AudioSystem::PlayEvent>& AudioSystem::played() { return plays(); }

void AudioSystem::recordPlay(const AudioSource& s, const std::string& clipName) {
    auto& p = plays();
    // Past 100000 entries the oldest 50000 go, which bounds the log's memory in a long run.
    if (p.size() > 100000) p.erase(p.begin(), p.begin() + 50000);
    p.push_back({clipName, s.gameObject().name, Time::frameCount()});
    if (logPlays_) Log::info("sound: " + clipName + " on " + s.gameObject().name);
}

namespace {
std::vector<AudioClipPtr>& preparing() {
    static std::vector<AudioClipPtr> p;
    return p;
}
} // namespace

void AudioSystem::prepare(const AudioClipPtr& clip) {
    // Without a device nobody takes them: the list holds each clip once.
    if (clip && !clip->ready() && std::find(preparing().begin(), preparing().end(), clip) == preparing().end())
        preparing().push_back(clip);
}

std::vector<AudioClipPtr> AudioSystem::takePrepared() { return std::exchange(preparing(), {}); }

void AudioSystem::setGroupVolume(AudioGroup g, float v) {
    // Clamping would let a NaN through, so a value that is not finite becomes full volume.
    float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    (g == AudioGroup::Music ? musicVolume_ : effectsVolume_) = clamped;
}

void AudioSystem::reset() {
    preparing().clear();
    list().clear();
    plays().clear();
    voiceLimits().clear();
    listenerPaused_ = false;
    masterVolume_ = 1.0f;
    musicVolume_ = effectsVolume_ = 1.0f;
}

} // namespace engine
