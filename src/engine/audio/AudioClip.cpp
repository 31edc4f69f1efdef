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

std::shared_ptr<AudioClip> AudioClip::streamed(std::string name, int sampleRate, size_t frames, size_t ringFrames,
                                               StreamRender render) {
    ringFrames = std::max<size_t>(ringFrames, 2);
    auto stream = std::make_unique<Stream>();
    stream->ring = ringFrames;
    stream->render = std::move(render);
    Stream* st = stream.get();
    auto clip = lazy(std::move(name), sampleRate, frames, [st] {
        // The first half of the ring from the top, the rest written as the first play goes on.
        std::vector<int16_t> ring(st->ring, 0);
        std::lock_guard<std::mutex> hold(st->lock);
        st->written = st->ring / 2;
        st->render(0, std::span<int16_t>(ring.data(), size_t(st->written)));
        return ring;
    });
    clip->stream_ = std::move(stream);
    return clip;
}

void AudioClip::keepAhead(unsigned play, double startPhase) const {
    if (!stream_ || !ready()) return;
    Stream& s = *stream_;
    std::lock_guard<std::mutex> hold(s.lock);
    const uint64_t ring = s.ring;
    if (play != s.play.load(std::memory_order_relaxed)) {
        const uint64_t from = uint64_t(std::max(0.0, startPhase));
        // Frames the ring still holds can be heard again; anywhere else the play starts over there.
        if (from >= s.written || from < s.written - std::min(s.written, ring)) s.written = from;
        s.heard.store(size_t(from % ring), std::memory_order_relaxed);
        s.play.store(play, std::memory_order_relaxed);
    }
    // Where the play is heard now: the frame behind `written` (by less than the ring) at that index.
    const uint64_t behind = (s.written % ring + ring - s.heard.load(std::memory_order_relaxed)) % ring;
    const uint64_t head = s.written - std::min(behind, s.written);
    const uint64_t target = head + ring / 2;
    while (s.written < target) {
        const size_t at = size_t(s.written % ring);
        const size_t n = size_t(std::min<uint64_t>(target - s.written, ring - at));
        s.render(s.written, std::span<int16_t>(samples.data() + at, n));
        s.written += n;
    }
}

void AudioClip::heardAt(unsigned play, double phase) const {
    if (!stream_ || play != stream_->play.load(std::memory_order_relaxed)) return;
    stream_->heard.store(size_t(std::max(0.0, phase)) % stream_->ring, std::memory_order_relaxed);
}

const std::vector<int16_t>& AudioClip::pcm() const {
    if (ready()) return samples;
    std::lock_guard<std::mutex> hold(lazy_->lock);
    if (!lazy_->made.load(std::memory_order_relaxed)) {
        std::vector<int16_t> made = lazy_->render ? lazy_->render() : std::vector<int16_t>{};
        // The length was promised up front: playback was already tracked by it (a stream's is its ring).
        made.resize(stream_ ? stream_->ring : lazy_->frames, 0);
        samples = std::move(made);
        lazy_->render = nullptr;
        lazy_->made.store(true, std::memory_order_release);
    }
    return samples;
}

} // namespace engine
