#pragma once

namespace engine {

// SIGTERM and SIGINT ask the game to quit like the window's close button: the frame under way finishes,
// the saves are closed cleanly and the game exits 0. A second one of either ends the game at once.
class QuitSignals {
public:
    static void install();
    // The signal that asked, or 0.
    static int received();
};

} // namespace engine
