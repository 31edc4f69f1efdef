#pragma once
#include <functional>

namespace engine {

// Work finished on other threads hands its result back here; the runtime runs it at the start of the next frame.
class MainThread {
public:
    static void post(std::function<void()> fn);
    // Runs everything posted so far (called by the runtime once per frame).
    static void drain();
    static size_t pending();
    static void clear();
};

} // namespace engine
