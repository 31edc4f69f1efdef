#pragma once
#include <optional>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// The screen the game draws on (the window, or a fixed 1280x720 headless).
// One for the program: the game draws on one window.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static ScreenOrientation orientation() { return width_ >= height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait; }
    static void setSize(int w, int h) { width_ = w > 0 ? w : 1; height_ = h > 0 ? h : 1; }
    static void setDpi(float d) { dpi_ = d; }
    // Keep the display awake (no screen saver or dimming) while the game runs; the window backend honours it.
    static bool neverSleep() { return neverSleep_; }
    static void setNeverSleep(bool on) { neverSleep_ = on; }

    // The window the game runs in, when it has one (the window backend says so and reports full screen).
    static bool hasWindow() { return hasWindow_; }
    static bool fullScreen() { return fullScreen_; }
    static void reportWindow(bool hasWindow, bool fullScreen) { hasWindow_ = hasWindow, fullScreen_ = fullScreen; }
    // What the player asked of the window: full screen on or off, or a window of a size (which leaves
    // full screen). The window backend takes the request once per frame; headless nobody does.
    struct WindowRequest {
        std::optional<bool> fullScreen;
        int width = 0, height = 0;
    };
    static void requestFullScreen(bool on);
    static void requestWindowSize(int w, int h);
    static std::optional<WindowRequest> takeWindowRequest();

    // The player's frame cap: kVsync (frames follow the display), kUnlimited, or frames a second. The
    // window backend applies it and sets frameLimit(): the rate the main loop holds itself to (0 for
    // none, as when vsync waits for the display; a cap where vsync does not work).
    static constexpr int kVsync = 0, kUnlimited = -1;
    static int frameCap() { return frameCap_; }
    static void setFrameCap(int cap) { frameCap_ = cap; }
    static int frameLimit() { return frameLimit_; }
    static void setFrameLimit(int fps) { frameLimit_ = fps; }
    // What a scene at rest needs (0: all it gets): the window lowers frameLimit() to it once no input
    // has come for kRestAfterFrames frames, and raises it again at the next input.
    static constexpr int kRestAfterFrames = 180;
    static int restFrameLimit() { return restFrameLimit_; }
    static void setRestFrameLimit(int fps) { restFrameLimit_ = fps; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline bool neverSleep_ = false;
    static inline bool hasWindow_ = false;
    static inline bool fullScreen_ = false;
    static inline std::optional<WindowRequest> request_;
    static inline int frameCap_ = kVsync;
    static inline int frameLimit_ = 0;
    static inline int restFrameLimit_ = 0;
};

} // namespace engine
