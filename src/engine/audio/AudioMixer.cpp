#include "engine/audio/AudioMixer.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace engine {

AudioMixer::AudioMixer(int deviceRate) : rate_(std::max(1, deviceRate)), bus_(rate_) {}

void AudioMixer::update(const std::optional<AudioListener>& listener) {
    struct Wanted {
        AudioSource* source;
        float distance;
    };
    std::vector<Wanted> wanted;
    wanted.reserve(AudioSystem::sources().size());
    for (AudioSource* s : AudioSystem::sources()) {
        if (!s || s->destroyed() || !s->isPlaying() || !s->clip || !s->clip->ready() || !s->isActiveAndEnabled()) continue;
        float distance = s->spatial && listener ? glm::distance(listener->position, s->transform().position()) : 0.0f;
        wanted.push_back({s, distance});
    }
    // A pool's nearest sources take its voices; the others are tracked but not heard.
    std::vector<Wanted*> pooled;
    for (auto& w : wanted)
        if (!w.source->voicePool.empty() && AudioSystem::voiceLimit(w.source->voicePool) > 0) pooled.push_back(&w);
    std::stable_sort(pooled.begin(), pooled.end(), [](const Wanted* a, const Wanted* b) { return a->distance < b->distance; });
    std::map<std::string_view, int> heardInPool;
    for (Wanted* w : pooled)
        if (++heardInPool[w->source->voicePool] > AudioSystem::voiceLimit(w->source->voicePool)) w->source = nullptr;
    std::erase_if(wanted, [](const Wanted& w) { return !w.source; });

    std::array<bool, kVoices> taken{};
    for (auto it = slots_.begin(); it != slots_.end();) {
        bool still = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) { return w.source == it->first; });
        if (still) {
            taken[size_t(it->second.voice)] = true;
            ++it;
        } else {
            settings_[size_t(it->second.voice)].on = false;
            it = slots_.erase(it);
        }
    }

    const bool listenerPaused = AudioSystem::listenerPaused();
    const float master = std::clamp(AudioSystem::masterVolume(), 0.0f, 1.0f);
    for (const Wanted& w : wanted) {
        AudioSource& s = *w.source;
        auto found = slots_.find(&s);
        if (found == slots_.end()) {
            auto freeVoice = std::find(taken.begin(), taken.end(), false);
            if (freeVoice == taken.end()) continue; // every voice busy: this sound waits
            *freeVoice = true;
            found = slots_.emplace(&s, Slot{int(freeVoice - taken.begin())}).first;
        }
        Slot& slot = found->second;
        Setting& set = settings_[size_t(slot.voice)];
        if (slot.playCount != s.playCount() || slot.clip != s.clip.get() || !set.on) {
            // A play of this frame starts at the top of its clip, its attack whole; a source that
            // joins later (its clip was made late, or a pool's voice came free) fades in where its
            // playback has got to.
            set.clip = s.clip;
            set.start = ++starts_;
            // A streamed piece always starts at its top, however long its first stretch took to make.
            set.joinsLate = !s.clip->isStreamed() && s.time() >= kFreshPlay;
            set.startPhase = set.joinsLate ? double(s.time()) * double(s.clip->sampleRate) : 0.0;
            slot.playCount = s.playCount();
            slot.clip = s.clip.get();
        }
        set.on = true;
        s.clip->keepAhead(set.start, set.startPhase);
        set.pitch = s.pitch;
        set.loop = s.loop;
        set.music = s.group == AudioGroup::Music;
        set.ducks = s.ducksMusic;
        set.held = s.isPaused() || (listenerPaused && !s.ignoreListenerPause);
        float volume = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * master * AudioSystem::groupVolume(s.group);
        AudioListener::Gains g;
        if (s.spatial && listener) g = listener->place(s.transform().position(), s.nearDistance, s.farDistance);
        set.left = volume * g.left;
        set.right = volume * g.right;
        set.muffle = g.muffle;
    }

    std::lock_guard<std::mutex> hold(lock_);
    shared_ = settings_;
}

std::optional<AudioMixer::Heard> AudioMixer::heard(const AudioSource* source) const {
    auto it = slots_.find(source);
    if (it == slots_.end()) return std::nullopt;
    const Setting& s = settings_[size_t(it->second.voice)];
    return Heard{s.left, s.right, s.held};
}

void AudioMixer::render(int16_t* out, int frames) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (size_t v = 0; v < playing_.size(); ++v) {
            Playing& p = playing_[v];
            const Setting& s = shared_[v];
            if (s.start != p.set.start) {
                // A fresh start is heard at once; later changes glide.
                p.phase = s.startPhase;
                p.finished = !s.clip;
                bool sounding = s.on && !s.held && !s.joinsLate;
                p.left = sounding ? s.left : 0.0f;
                p.right = sounding ? s.right : 0.0f;
                p.open = 1.0f - kMuffleDepth * s.muffle;
                p.low = 0.0f;
            }
            p.set = s;
        }
    }
    while (frames > 0) {
        int n = std::min(frames, MasterBus::kMaxBlock);
        std::fill_n(effects_.begin(), 2 * n, 0.0f);
        std::fill_n(music_.begin(), 2 * n, 0.0f);
        std::fill_n(key_.begin(), n, 0.0f);
        for (auto& p : playing_) mixVoice(p, n);
        bus_.process(effects_.data(), music_.data(), key_.data(), n, out);
        out += 2 * n;
        frames -= n;
    }
}

void AudioMixer::mixVoice(Playing& p, int frames) {
    const Setting& s = p.set;
    const AudioClip* clip = s.clip.get();
    if (p.finished || !clip || !clip->ready() || clip->samples.empty()) return;
    const bool sounding = s.on && !s.held;
    const float toL = sounding ? s.left : 0.0f, toR = sounding ? s.right : 0.0f;
    const bool silent = toL == 0.0f && toR == 0.0f && p.left == 0.0f && p.right == 0.0f;
    // Off or held, and faded out: nothing moves (a held voice goes on from here).
    if (silent && (!s.on || s.held)) {
        if (!s.on) p.finished = true;
        return;
    }
    const auto& samples = clip->samples;
    const size_t count = samples.size();
    const double end = double(count);
    const double step = double(std::max(0.01f, s.pitch)) * double(clip->sampleRate) / double(rate_);
    // A stream's ring goes round whether or not its piece loops: the source ends a piece that does not.
    const bool loop = s.loop || clip->isStreamed();
    auto moveOn = [&](double by) {
        p.phase += by;
        if (p.phase < end) return true;
        if (loop) {
            p.phase = std::fmod(p.phase, end);
            return true;
        }
        p.finished = true;
        return false;
    };
    if (silent) {
        // Muted: it keeps its place in the clip, unheard.
        moveOn(step * frames);
        clip->heardAt(s.start, p.phase);
        return;
    }
    float* bus = s.music ? music_.data() : effects_.data();
    const float toOpen = 1.0f - kMuffleDepth * s.muffle;
    const float dL = (toL - p.left) / float(frames), dR = (toR - p.right) / float(frames);
    const float dOpen = (toOpen - p.open) / float(frames);
    float l = p.left, r = p.right, open = p.open, low = p.low;
    for (int f = 0; f < frames; ++f) {
        size_t i = size_t(p.phase);
        float frac = float(p.phase - double(i));
        float a = AudioClip::toFloat(samples[std::min(i, count - 1)]);
        float b = AudioClip::toFloat(samples[i + 1 < count ? i + 1 : (loop ? 0 : count - 1)]);
        open += dOpen;
        low += open * (a + (b - a) * frac - low);
        const float x = low;
        l += dL;
        r += dR;
        bus[2 * f] += x * l;
        bus[2 * f + 1] += x * r;
        if (s.ducks) key_[size_t(f)] += std::abs(x) * std::max(l, r);
        if (!moveOn(step)) break;
    }
    clip->heardAt(s.start, p.phase);
    p.left = toL;
    p.right = toR;
    p.open = toOpen;
    p.low = low;
}

} // namespace engine
