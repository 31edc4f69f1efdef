#pragma once
#include "engine/backend/Backend.hpp"
#include "engine/render/TextureLibrary.hpp"

#include <memory>
#include <optional>

namespace engine {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // No display: render through SDL's offscreen (EGL) driver, for screenshots.
    bool offscreen = false;
    // A depth buffer of the window's own, so a full-size 3D pass draws straight into it. Unset: only
    // where a GPU may answer; a software rasteriser plays scaled (its preset), where the buffer would
    // only take 3.5 MB at 1280x720, and draws a full-size pass through a picture of its own.
    std::optional<bool> windowDepth;
    // Smoke and fire drawn at half the scene's size each way and laid over it. Unset: on a software
    // rasteriser, where every pixel costs CPU.
    std::optional<bool> halfSizeParticles;
    // The window's icon for the task bar and window list (RGBA8); none when empty.
    Picture icon;
    // The 3D scene's render scale follows the measured frame time where QualitySettings::adaptiveScale()
    // says so: the game's own real-time loop. Off, scripted runs and tests keep the preset's steady picture.
    bool adaptiveScale = false;
};

// The SDL2 window with OpenGL drawing, SDL_mixer sound and keyboard, mouse and gamepad input.
// Returns null (with a log line) when no window can be opened.
std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options);

} // namespace engine
