#pragma once
#include <chrono>

namespace engine {

// Holds a windowed run's main loop to a frame rate by sleeping out what is left of each frame, so a
// still menu costs what its frames cost and no more. A loop that fell more than a frame behind starts
// a fresh count instead of making up the lost frames in a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Sleeps until this frame's end is due at `fps` (at once for 0 or less: no cap, and a fresh count).
    void wait(double fps);
    // When the frame after one due at `due` is due, at `now` (Clock's epoch for `due`: the first frame).
    static Clock::time_point nextDue(Clock::time_point due, Clock::time_point now, double fps);

private:
    Clock::time_point due_{};
};

} // namespace engine
