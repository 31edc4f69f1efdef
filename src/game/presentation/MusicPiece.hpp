#pragma once
#include "game/presentation/Synth.hpp"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace game {

// A piece of music as its score: notes on a timeline of bars in named sections (an intro, themes, a
// break), played by a sequencer. render() makes any stretch of it when asked, notes that sound across
// the loop's seam included, so the piece is heard streamed (engine::AudioClip::streamed) and holds
// only its score however long it is.
class MusicPiece {
public:
    struct Section {
        std::string name;
        int firstBar, bars;
    };

    MusicPiece(float bpm, int sampleRate = 44100, uint32_t seed = 1);

    float beat() const { return beat_; }
    float bar() const { return 4.0f * beat_; }
    // Appends a section of `bars` bars; the time its first bar starts.
    float section(std::string name, int bars);
    // Notes, in seconds from the top of the piece; those past its end come round to the start.
    void add(const Synth::Note& n);
    void chord(Synth::Note n, std::initializer_list<float> freqs);
    // Scales the piece so that the loudest sample of the section named is `peak` (1 is full scale),
    // measured on its first two bars when the piece is first rendered.
    void normalizeOn(const std::string& sectionName, float peak);

    const std::vector<Section>& sections() const { return sections_; }
    int bars() const;
    int sampleRate() const { return rate_; }
    size_t frames() const;

    // The samples of frame `from` of a play on (0 is the top; past the end it has looped), 16 bits.
    // Calls in order go on where the last ended; any other frame starts the notes sounding there.
    void render(uint64_t from, std::span<int16_t> out);
    // The whole piece once round, for tests and benchmarks.
    std::vector<int16_t> renderAll();

private:
    struct Timed {
        long start; // frame in the piece
        long length;
        Synth::Note note;
    };
    void sort();
    void measure();
    void seek(uint64_t from);
    float sample(uint64_t frame);

    float beat_;
    int rate_;
    uint32_t rng_;
    std::vector<Section> sections_;
    std::vector<Timed> notes_;
    bool sorted_ = true;
    // 0 until measured.
    float gain_ = 1.0f;
    std::string loudest_;
    float peak_ = 1.0f;
    std::vector<Synth::Voice> voices_;
    size_t cursor_ = 0;
    uint64_t next_ = UINT64_MAX;
};

} // namespace game
