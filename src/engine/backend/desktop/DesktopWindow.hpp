#pragma once
#include "engine/backend/Backend.hpp"
#include "engine/backend/desktop/DesktopBackend.hpp"
#include "engine/backend/desktop/GpuTextures.hpp"
#include "engine/backend/desktop/InputFeeder.hpp"
#include "engine/backend/desktop/MixerBridge.hpp"
#include "engine/backend/desktop/RenderTargets.hpp"
#include "engine/backend/desktop/SceneRenderer.hpp"
#include "engine/backend/desktop/TextCache.hpp"
#include "engine/backend/desktop/UiRenderer.hpp"
#include "engine/platform/RenderScaleGovernor.hpp"
#include "engine/platform/Screen.hpp"

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Button;
class MeshRenderer;

// Kinds of draw a frame leaves out, to measure what each costs (the frame benchmark's switch).
struct DrawLeaveOut {
    // True for a mesh renderer not to draw.
    std::function<bool(const MeshRenderer&)> meshes;
    bool sky = false, particles = false, interface = false;
};


// The SDL2 window with its OpenGL 3.3 context: draws each frame, plays the sources, feeds input.
class DesktopWindow : public Backend {
public:
    explicit DesktopWindow(const DesktopOptions& options);
    ~DesktopWindow() override;

    bool init() override;
    bool pollEvents() override;
    void present() override;
    bool screenshot(const std::string& path) override;
    bool headless() const override { return false; }
    void shutdown() override;

    // The last frame's picture, rows from the top, RGBA8 (render tests probe it); empty before the
    // first frame.
    std::vector<uint8_t> framePixels();
    int frameWidth() const { return targets_ ? targets_->width() : 0; }
    int frameHeight() const { return targets_ ? targets_->height() : 0; }
    // The 3D pass drew straight into the last frame's picture (full size, no multisampling).
    bool sceneDrawsIntoFrame() const { return targets_ && targets_->sharesFinal(); }
    // What the last present() cost this thread's CPU, in milliseconds (a software rasteriser's own
    // threads not counted), the part of it spent inside GL calls (0 unless DriverClock::setCounting
    // turned the count on), and what it drew.
    double lastPresentCpuMs() const { return lastCpuMs_; }
    double lastDriverCpuMs() const { return lastDriverMs_; }
    int lastDrawCalls() const { return scene_ ? scene_->drawCalls() : 0; }
    long lastTriangles() const { return scene_ ? scene_->triangles() : 0; }
    // Cameras whose particles the last frame drew through the half-size layer.
    int lastLayeredParticlePasses() const { return scene_ ? scene_->layeredParticlePasses() : 0; }
    // How often the still lights were baked into the ground light, and the lights left dynamic.
    int groundLightBakes() const { return scene_ ? scene_->groundLight().bakes() : 0; }
    size_t dynamicLights() const { return scene_ ? scene_->groundLight().dynamicLights().size() : 0; }
    long meshUploads() const { return scene_ ? scene_->meshes().uploads() : 0; }
    size_t meshProgramVariants() const { return scene_ ? scene_->programVariants() : 0; }
    bool audioOnDummyDriver() const { return mixer_.usingDummyDriver(); }
    // The sound mix (null without a device, not even SDL's dummy one).
    const AudioMixer* audioMixer() const { return mixer_.mixer(); }
    bool softwareRenderer() const { return softwareRenderer_; }
    void leaveOut(DrawLeaveOut what);
    // The scale the 3D scene is drawn at now (the preset's, or the governor's while it adapts), and
    // how often the governor changed it.
    float renderScale() const;
    int renderScaleChanges() const { return governor_.changes(); }
    bool adaptingScale() const;
    // The frame rate the governor holds the frame to: the frame cap's, or the display's where the cap
    // is vsync or none.
    double governorGoalFps() const { return 1000.0 / frameBudgetMs_; }

private:
    // Gives the window the picture DesktopOptions::icon holds (_NET_WM_ICON on X11).
    void setIcon();
    void updateScreenSize();
    bool ensureTargets();
    // The 3D pass and the interface over it, into the window or a capture.
    void drawFrame();
    void toggleFullscreen();
    void setFullscreen(bool on);
    // Carries out what the game asked of the window (Screen::requestFullScreen, requestWindowSize).
    void applyWindowRequest();
    // Sets the swap interval for Screen::frameCap() and the main loop's Screen::frameLimit().
    void applyFrameCap();
    void checkVsyncHolds();
    // Screen::frameLimit(): the cap's, or the rest limit when lower and no input came for a while.
    void publishFrameLimit();
    // The time a frame has at the governor's goal (governorGoalFps).
    void updateFrameBudget();

    // Where vsync is asked for and does not work.
    static constexpr int kVsyncFallbackFps = 60;
    int appliedCap_ = Screen::kVsync;
    int capLimit_ = 0;       // the cap's own frame limit (0 where vsync waits for the display)
    int displayRate_ = kVsyncFallbackFps; // the display's refresh, 60 where it tells none (offscreen)
    long framesSinceInput_ = 0;
    struct VsyncCheck {
        bool pending = false;
        int frames = 0;
        Uint64 start = 0;
    } vsyncCheck_;
    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool drewFrame_ = false;
    bool sdlStarted_ = false;
    InputFeeder input_;
    MixerBridge mixer_;
    std::unique_ptr<GpuTextures> textures_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<RenderTargets> targets_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    double lastCpuMs_ = 0.0;
    double lastDriverMs_ = 0.0;
    // A software rasteriser pays for every sample: multisampling there costs more than the rest of
    // the frame, so it is left off.
    bool softwareRenderer_ = false;
    int purgeToken_ = 0;
    long frame_ = 0;
    DrawLeaveOut leaveOut_;
    RenderScaleGovernor governor_;
    // The preset the governor started from (-1: not adapting), the frame's start on the wall clock
    // (pollEvents; 0 when the frame did not start there) and the time a frame has (governorGoalFps).
    int governedPreset_ = -1;
    double frameStartMs_ = 0.0;
    double frameBudgetMs_ = 1000.0 / 60.0;
};

} // namespace engine
