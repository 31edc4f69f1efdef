#pragma once
#include <optional>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// The screen the game draws on (the window, or a fixed 1280x720 headless).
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

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline bool neverSleep_ = false;
    static inline bool hasWindow_ = false;
    static inline bool fullScreen_ = false;
    static inline std::optional<WindowRequest> request_;
};

} // namespace engine
