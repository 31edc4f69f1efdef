#include "engine/backend/desktop/DesktopWindow.hpp"

#include "engine/backend/desktop/DriverClock.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"

#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {
namespace {
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Mesa renders in software where it is told to or has no GPU's render node to drive. A wrong guess
// only costs a copy a frame (no window depth on a GPU) or a depth buffer a software rasteriser does not
// use: the window's real depth decides how the frame is drawn.
bool mayHaveGpu() {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::string(software) != "0") return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// A player's input: what ends the menus' rest rate.
bool isInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION: case SDL_TEXTINPUT: return true;
    default: return false;
    }
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

std::unique_ptr<Backend> createDesktopBackend(const DesktopOptions& options) {
    return std::make_unique<DesktopWindow>(options);
}

DesktopWindow::DesktopWindow(const DesktopOptions& options) : options_(options) {}

DesktopWindow::~DesktopWindow() { shutdown(); }

bool DesktopWindow::init() {
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("window: SDL did not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options_.windowDepth.value_or(mayHaveGpu()) ? 24 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Brakestorm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, options_.width),
                               std::max(64, options_.height), flags);
    if (!window_) {
        Log::error(std::string("window: cannot open: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    setIcon();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error(std::string("window: no OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    applyFrameCap();
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRenderer_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                        renderer.find("swrast") != std::string::npos;
    QualitySettings::setSoftwareRenderer(softwareRenderer_);
    Log::info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " + renderer + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              (softwareRenderer_ ? " (software rasteriser: no multisampling, its own preset)" : ""));

    textures_ = std::make_unique<GpuTextures>();
    text_ = std::make_unique<TextCache>();
    text_->init(kFontRegular, kFontBold);
    targets_ = std::make_unique<RenderTargets>();
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(*textures_, *text_);
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    targets_->init(depthBits > 0);
    if (!scene_->init() || !ui_->init()) {
        Log::error("window: the renderer's shaders did not build");
        return false;
    }
    updateScreenSize();
    Screen::reportWindow(true, SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A scene change releases the buffers and pictures nothing draws any more.
    purgeToken_ = Resources::addCache("window", [this] {
        return scene_->meshes().collect(frame_) + textures_->collect(frame_) + text_->collect(frame_);
    });
    mixer_.init();
    return true;
}

void DesktopWindow::setIcon() {
    Picture& icon = options_.icon;
    if (icon.rgba.size() != size_t(icon.width) * size_t(icon.height) * 4 || icon.rgba.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::warning(std::string("window: no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void DesktopWindow::updateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::setSize(w, h);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A high-DPI display gives more pixels than window points.
    Screen::setDpi(96.0f * float(w) / float(std::max(1, ww)));
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    displayRate_ = rate > 0 ? rate : kVsyncFallbackFps;
    updateFrameBudget();
}

void DesktopWindow::updateFrameBudget() {
    // The cap's rate where it holds frames back (a number, or vsync that does not wait), else the display's.
    frameBudgetMs_ = 1000.0 / double(capLimit_ > 0 ? capLimit_ : displayRate_);
}

void DesktopWindow::toggleFullscreen() { setFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)); }

void DesktopWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("window: full screen could not be switched: ") + SDL_GetError());
    // The flag is read back instead of trusting `on`, so after a failed switch the log and Screen
    // still tell the window's real state.
    bool now = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    Log::info(std::string("window: full screen ") + (now ? "on" : "off"));
    Screen::reportWindow(true, now);
    updateScreenSize();
}

void DesktopWindow::applyWindowRequest() {
    auto r = Screen::takeWindowRequest();
    if (!r) return;
    // A size request wins: when both a size and a full-screen wish are set, the latter is ignored.
    if (r->width > 0 && r->height > 0) {
        // A full-screen window follows the display's size, so it has to leave that mode before a
        // size can take effect.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) setFullscreen(false);
        // Never larger than the desktop leaves room for.
        int w = r->width, h = r->height;
        SDL_Rect usable{};
        // A negative display index means SDL could not tell, and display 0 is used. Asking for
        // 1920x1080 where 1920x1040 is usable gives 1920x1040; if the bounds are unknown, the size
        // stays as asked.
        if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0 && usable.w > 0 && usable.h > 0) {
            w = std::min(w, usable.w);
            h = std::min(h, usable.h);
        }
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        Log::info("window: " + std::to_string(w) + "x" + std::to_string(h) + " window (asked for " + std::to_string(r->width) +
                  "x" + std::to_string(r->height) + ")");
        updateScreenSize();
    } else if (r->fullScreen) {
        setFullscreen(*r->fullScreen);
    }
}

bool DesktopWindow::pollEvents() {
    if (!window_) return false;
    frameStartMs_ = wallMs();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::notifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Application::notifyFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: Application::notifyPause(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: Application::notifyPause(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: updateScreenSize(); break;
            case SDL_WINDOWEVENT_CLOSE: open = false; break;
            default: break;
            }
            continue;
        }
        input_.handle(e, window_);
        if (isInput(e)) framesSinceInput_ = -1;
    }
    ++framesSinceInput_;
    publishFrameLimit();
    input_.pollAxes();
    if (Screen::frameCap() != appliedCap_) applyFrameCap();
    if (input_.takeFullscreenToggle()) toggleFullscreen();
    applyWindowRequest();
    // The game asks to keep the display awake while it runs (players use a gamepad for long stretches).
    if (Screen::neverSleep() != (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        if (Screen::neverSleep())
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    return open;
}

void DesktopWindow::applyFrameCap() {
    appliedCap_ = Screen::frameCap();
    vsyncCheck_ = {};
    if (appliedCap_ == Screen::kVsync) {
        // Adaptive vsync first (a late frame tears rather than waits a whole refresh), else plain.
        bool synced = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        capLimit_ = synced ? 0 : kVsyncFallbackFps;
        updateFrameBudget();
        publishFrameLimit();
        vsyncCheck_.pending = synced;
        Log::info(synced ? std::string("window: frames follow the display's refresh (vsync)")
                         : "window: vsync is not available (" + std::string(SDL_GetError()) + "); frames capped at " +
                               std::to_string(kVsyncFallbackFps) + " a second");
        return;
    }
    SDL_GL_SetSwapInterval(0);
    capLimit_ = appliedCap_ > 0 ? appliedCap_ : 0;
    updateFrameBudget();
    publishFrameLimit();
    Log::info(appliedCap_ > 0 ? "window: frames capped at " + std::to_string(appliedCap_) + " a second" : std::string("window: frames not capped"));
}

// A driver can take the swap interval and still not wait for the display (a virtual one, some
// software rasterisers): frames then come far faster than its refresh, and the game caps them itself.
void DesktopWindow::checkVsyncHolds() {
    constexpr int kSkipped = 30, kMeasured = 60;
    auto& c = vsyncCheck_;
    if (!c.pending) return;
    ++c.frames;
    if (c.frames == kSkipped) c.start = SDL_GetPerformanceCounter();
    if (c.frames < kSkipped + kMeasured) return;
    c.pending = false;
    double seconds = double(SDL_GetPerformanceCounter() - c.start) / double(SDL_GetPerformanceFrequency());
    double fps = kMeasured / std::max(1e-6, seconds);
    SDL_DisplayMode mode{};
    int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    if (fps < 1.5 * refresh) return;
    capLimit_ = kVsyncFallbackFps;
    updateFrameBudget();
    publishFrameLimit();
    Log::info("window: vsync does not hold frames back here (" + std::to_string(int(fps)) + " a second on a " +
              std::to_string(refresh) + " Hz display); frames capped at " + std::to_string(kVsyncFallbackFps) + " a second");
}

void DesktopWindow::publishFrameLimit() {
    int limit = capLimit_;
    const int rest = Screen::restFrameLimit();
    if (rest > 0 && framesSinceInput_ >= Screen::kRestAfterFrames && (limit <= 0 || rest < limit)) limit = rest;
    Screen::setFrameLimit(limit);
}

void DesktopWindow::drawFrame() {
    const QualityPreset& q = QualitySettings::current();
    ui_->prepare();
    scene_->hideUnder(ui_->opaqueRects(), RectTransform::canvasSize());
    targets_->bindScene();
    scene_->setPixelLighting(q.pixelLighting);
    scene_->setHalfSizeParticles(options_.halfSizeParticles.value_or(softwareRenderer_));
    scene_->draw(targets_->sceneWidth(), targets_->sceneHeight(), frame_, q.particles && !leaveOut_.particles);
    targets_->finishScene();

    ui_->begin(targets_->width(), targets_->height());
    if (!leaveOut_.interface) {
        ui_->drawWidgets(frame_, UiFocus::focused());
        ui_->drawGui();
        ui_->drawMovieCard();
    }
    ui_->end();
}

void DesktopWindow::leaveOut(DrawLeaveOut what) {
    leaveOut_ = std::move(what);
    if (scene_) scene_->leaveOut(leaveOut_.meshes, leaveOut_.sky);
}

bool DesktopWindow::adaptingScale() const { return options_.adaptiveScale && QualitySettings::adaptiveScale(); }

float DesktopWindow::renderScale() const {
    return governedPreset_ >= 0 ? governor_.scale() : QualitySettings::current().renderScale;
}

bool DesktopWindow::ensureTargets() {
    const QualityPreset& q = QualitySettings::current();
    // Adapting starts again from the preset's scale whenever it is switched on or the preset changes.
    const int governed = adaptingScale() ? QualitySettings::level() : -1;
    if (governed != governedPreset_) {
        governedPreset_ = governed;
        governor_.reset(q.renderScale);
    }
    return targets_->ensure(Screen::width(), Screen::height(), renderScale(), softwareRenderer_ ? 0 : q.msaaSamples);
}

void DesktopWindow::present() {
    if (!window_ || !context_) return;
    double t0 = DriverClock::threadMs();
    double driver0 = DriverClock::total();
    ++frame_;
    if (!ensureTargets()) return;
    drawFrame();
    if (frame_ % 60 == 0) {
        textures_->collect(frame_);
        text_->collect(frame_);
    }
    if (governedPreset_ >= 0 && frameStartMs_ > 0.0) {
        // The frame's work, from its events to its last pixel (a software rasteriser's threads
        // finish here, where the swap would wait for them anyway), not the wait for the display.
        glFinish();
        const float before = governor_.scale();
        if (governor_.addFrame(wallMs() - frameStartMs_, frameBudgetMs_) != before)
            Log::info("window: render scale " + std::to_string(governor_.scale()).substr(0, 4) + " (frames' work " +
                      std::to_string(governor_.decidedOn()).substr(0, 4) + " ms on average, " +
                      std::to_string(frameBudgetMs_).substr(0, 4) + " ms to hold)");
    }
    frameStartMs_ = 0.0;
    mixer_.sync();
    {
        DriverClock::Scope gl;
        SDL_GL_SwapWindow(window_);
    }
    checkVsyncHolds();
    lastCpuMs_ = DriverClock::threadMs() - t0;
    lastDriverMs_ = DriverClock::total() - driver0;
    drewFrame_ = true;
}

std::vector<uint8_t> DesktopWindow::framePixels() {
    // The window's picture is gone once swapped, so the frame is drawn again from the same state
    // into a picture of its own.
    if (!drewFrame_ || !ensureTargets() || !targets_->beginCapture()) return {};
    drawFrame();
    auto px = targets_->readCapture();
    targets_->endCapture();
    return px;
}

bool DesktopWindow::screenshot(const std::string& path) {
    if (!drewFrame_ || !targets_) {
        Log::error("screenshot " + path + ": no frame drawn yet");
        return false;
    }
    auto px = framePixels();
    if (px.empty()) {
        Log::error("screenshot " + path + ": the picture could not be drawn");
        return false;
    }
    // Every fourth byte, from index 3, is alpha. It is forced to opaque, or whatever blending left
    // there would show as transparency in the PNG.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    int w = targets_->width(), h = targets_->height();
    // The last argument is the bytes per row: 1280 pixels take 5120.
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::error("screenshot " + path + ": cannot write the file");
        return false;
    }
    Log::info("screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

// The order matters. The cache callback reaches into the renderers, so it goes first; the
// renderers go before the textures and text they refer to; and GL objects are freed while the
// context still exists. Handles are cleared as they are released, so the destructor can follow an
// explicit call, and a half-finished init() is covered too.
void DesktopWindow::shutdown() {
    if (purgeToken_) Resources::removeCache(purgeToken_);
    purgeToken_ = 0;
    mixer_.shutdown();
    ui_.reset();
    scene_.reset();
    targets_.reset();
    text_.reset();
    textures_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    Screen::reportWindow(false, false);
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

} // namespace engine
