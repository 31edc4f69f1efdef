/*
 * Builds lazy clips and renders their samples on first demand, once, under a lock that lets
 * several threads ask at the same time.
 */
#include "engine/audio/AudioClip.hpp"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::lazy(std::string name, int sampleRate, size_t frames,
                                           std::function<std::vector<int16_t>()> render) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->lazy_ = std::make_unique<Lazy>();
    clip->lazy_->frames = frames;
    clip->lazy_->render = std::move(render);
    return clip;
}

const std::vector<int16_t>& AudioClip::pcm() const {
    if (ready()) return samples;
    std::lock_guard<std::mutex> hold(lazy_->lock);
    // Another thread may have finished rendering while this one waited for the lock.
    if (!lazy_->made.load(std::memory_order_relaxed)) {
        std::vector<int16_t> made = lazy_->render ? lazy_->render() : std::vector<int16_t>{};
        // The length was promised up front: playback was already tracked by it.
        made.resize(lazy_->frames, 0);
        samples = std::move(made);
        lazy_->render = nullptr;
        // Published last: ready() reads this flag without the lock, so the samples must be in
        // place before it turns true.
        lazy_->made.store(true, std::memory_order_release);
    }
    return samples;
}

} // namespace engine
