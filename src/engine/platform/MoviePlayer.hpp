#pragma once
#include <string>

namespace engine {

// The full-screen intro player: plays a short procedural title card (the window draws it) on black,
// for its length in real time, or until a touch or key when cancellable.
class MoviePlayer {
public:
    static void play(const std::string& title, float seconds, bool cancelOnInput);
    static bool isPlaying() { return playing_; }
    static const std::string& title() { return title_; }
    // 0..1 through the card.
    static float progress();
    static bool wasCancelled() { return cancelled_; }
    // Called by the runtime each frame.
    static void tick(float realDelta);
    static void reset();

private:
    static inline bool playing_ = false;
    static inline bool cancellable_ = false;
    static inline bool cancelled_ = false;
    static inline float length_ = 0.0f;
    static inline float elapsed_ = 0.0f;
    static inline std::string title_;
};

} // namespace engine
