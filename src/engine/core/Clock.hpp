#pragma once
#include <chrono>
#include <cstdint>
#include <limits>

namespace engine {

// The date and time the game sees: the system clock plus an offset that tests and scripts can move.
class Clock {
public:
    using time_point = std::chrono::system_clock::time_point;
    static time_point now();
    // Seconds since the Unix epoch, UTC.
    static int64_t unixSeconds();
    // to - from in seconds, for instants anywhere on the clock (a plain difference of two far-apart
    // instants overflows).
    static double secondsBetween(time_point from, time_point to);
    // to - from, held at the largest duration either way.
    static time_point::duration between(time_point from, time_point to);
    static void advance(double seconds);
    static void setOffset(double seconds);
    static double offset() { return offsetSeconds_; }
    // Pins the clock to a fixed instant (tests); the offset still applies on top.
    static void freezeAt(int64_t unixSeconds);
    static void unfreeze();
    static void reset();

private:
    static inline double offsetSeconds_ = 0.0;
    static inline bool frozen_ = false;
    static inline int64_t frozenAt_ = 0;
};

} // namespace engine
