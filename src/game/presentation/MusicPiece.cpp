#include "game/presentation/MusicPiece.hpp"

#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace game {

MusicPiece::MusicPiece(float bpm, int sampleRate, uint32_t seed)
    : beat_(60.0f / std::max(1.0f, bpm)), rate_(sampleRate), rng_(seed ? seed : 1) {}

float MusicPiece::section(std::string name, int bars) {
    const int first = this->bars();
    sections_.push_back({std::move(name), first, bars});
    return float(first) * bar();
}

int MusicPiece::bars() const { return sections_.empty() ? 0 : sections_.back().firstBar + sections_.back().bars; }

size_t MusicPiece::frames() const { return size_t(std::lround(float(bars()) * bar() * float(rate_))); }

void MusicPiece::add(const Synth::Note& n) {
    const long length = long(n.length * float(rate_));
    if (length <= 0 || n.freq <= 0.0f) return;
    if (!notes_.empty() && long(std::lround(n.start * float(rate_))) < notes_.back().start) sorted_ = false;
    notes_.push_back({long(std::lround(n.start * float(rate_))), length, n});
    next_ = UINT64_MAX;
}

void MusicPiece::chord(Synth::Note n, std::initializer_list<float> freqs) {
    for (float f : freqs) {
        n.freq = f;
        add(n);
    }
}

void MusicPiece::sort() {
    if (sorted_) return;
    std::stable_sort(notes_.begin(), notes_.end(), [](const Timed& a, const Timed& b) { return a.start < b.start; });
    sorted_ = true;
}

void MusicPiece::seek(uint64_t from) {
    sort();
    voices_.clear();
    const long total = long(frames());
    const long at = long(from % uint64_t(std::max(1L, total)));
    // What sounds at `at`: notes begun before it in this round and, after the first round, the tails of
    // the last round's notes that ran over the end.
    for (const auto& t : notes_) {
        long into = -1;
        if (t.start < at && t.start + t.length > at)
            into = at - t.start;
        else if (from >= uint64_t(total) && t.start + t.length > total + at)
            into = total + at - t.start;
        if (into < 0) continue;
        Synth::Voice v(t.note, rate_, &rng_);
        for (long i = 0; i < into; ++i) v.next();
        voices_.push_back(v);
    }
    cursor_ = size_t(std::lower_bound(notes_.begin(), notes_.end(), at, [](const Timed& t, long f) { return t.start < f; }) -
                     notes_.begin());
    next_ = from;
}

float MusicPiece::sample(uint64_t frame) {
    const uint64_t total = std::max<uint64_t>(1, frames());
    const long at = long(frame % total);
    if (at == 0) cursor_ = 0;
    while (cursor_ < notes_.size() && notes_[cursor_].start <= at) voices_.emplace_back(notes_[cursor_++].note, rate_, &rng_);
    float sum = 0.0f;
    for (auto& v : voices_) sum += v.next();
    return sum;
}

void MusicPiece::render(uint64_t from, std::span<int16_t> out) {
    if (gain_ == 0.0f) measure();
    if (from != next_) seek(from);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = engine::AudioClip::toPcm(sample(from + i) * gain_);
        // Ended notes leave now and then, not every sample.
        if ((i & 1023) == 1023) std::erase_if(voices_, [](const Synth::Voice& v) { return v.done(); });
    }
    std::erase_if(voices_, [](const Synth::Voice& v) { return v.done(); });
    next_ = from + out.size();
}

void MusicPiece::normalizeOn(const std::string& sectionName, float peak) {
    loudest_ = sectionName;
    peak_ = peak;
    gain_ = 0.0f;
}

void MusicPiece::measure() {
    gain_ = 1.0f;
    auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return s.name == loudest_; });
    if (it == sections_.end()) return;
    const uint64_t first = uint64_t(std::lround(float(it->firstBar) * bar() * float(rate_)));
    // Two bars tell the section's level as well as all of it would, for a quarter of the work (this
    // comes before the piece's first sound).
    const uint64_t count = uint64_t(std::lround(float(std::min(it->bars, 2)) * bar() * float(rate_)));
    // Measured through the sequencer in floats, a sample at a time: nothing of the section is kept.
    seek(first);
    float loudest = 0.0f;
    for (uint64_t k = first; k < first + count; ++k) {
        loudest = std::max(loudest, std::abs(sample(k)));
        if ((k & 1023) == 1023) std::erase_if(voices_, [](const Synth::Voice& v) { return v.done(); });
    }
    voices_.clear();
    next_ = UINT64_MAX;
    if (loudest > 0.0f) gain_ = peak_ / loudest;
}

std::vector<int16_t> MusicPiece::renderAll() {
    std::vector<int16_t> all(frames());
    render(0, all);
    return all;
}

} // namespace game
