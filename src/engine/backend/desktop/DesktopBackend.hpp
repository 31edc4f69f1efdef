#pragma once
#include "engine/backend/Backend.hpp"

#include <memory>

namespace engine {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // No display: render through SDL's offscreen (EGL) driver, for screenshots.
    bool offscreen = false;
};

// The SDL2 window with OpenGL drawing, SDL_mixer sound and keyboard, mouse and gamepad input.
// Returns null (with a log line) when no window can be opened.
std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options);

} // namespace engine
