#pragma once
#include <functional>

namespace sdk::ads {

// The network's own clock: work queued here runs after the frame's game code (from a runtime frame
// hook), the way a real network's callbacks arrive outside the game's per-frame steps. Time is real
// (unscaled) time as the runtime steps it. One for the program, as the network it serves is.
class AdScheduler {
public:
    // Runs `fn` on the first frame hook at least `seconds` from now (never during the call itself).
    static void after(double seconds, std::function<void()> fn);
    static double now();
    static size_t pending();
    // Drops everything queued (a reset of the runtime does this too).
    static void clear();
};

} // namespace sdk::ads
