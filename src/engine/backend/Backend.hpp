#pragma once
#include <string>

namespace engine {

// The front-end that feeds input and shows what the headless core computed. The headless backend does
// nothing visible; the desktop backend opens the window, draws and plays sound.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool init() { return true; }
    // Feeds window and device events into Input; returns false when the user closed the window.
    virtual bool pollEvents() { return true; }
    // Draws the frame (after every game phase has run).
    virtual void present() {}
    // Saves the last frame as PNG; false when this backend draws nothing.
    virtual bool screenshot(const std::string& /*path*/) { return false; }
    virtual bool headless() const { return true; }
    virtual void shutdown() {}
};

} // namespace engine
