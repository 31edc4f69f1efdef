#pragma once
#include <functional>

namespace engine {

class Backend;

// Runs frames: time, posted work, scene loads, start, fixed steps, update, routines, lateUpdate, onGUI,
// end-of-frame routines, deferred destroys, then the backend draws.
class Runtime {
public:
    static void setBackend(Backend* backend);
    static Backend* backend();
    // Whether frames are drawn: not under the headless backend, which shows nothing (with no backend at
    // all, as in unit tests, they count as drawn). Work that only feeds the picture may skip itself.
    static bool drawsFrames();
    // One frame of `realDelta` seconds.
    static void step(float realDelta);
    // Hooks run every frame after onGUI (tweens, the services' timers); returns a token.
    static int addFrameHook(std::function<void(float realDelta)> hook);
    static void removeFrameHook(int token);
    // Returns every engine module to its first-run state (tests); scene builders stay registered.
    static void reset();
};

} // namespace engine
