#pragma once
#include "engine/audio/AudioSource.hpp"

#include <array>
#include <string>

namespace game {

// What a desktop player sets beyond the design's sound and music switches: full screen, the window
// size, the graphics quality, the frame cap, the on-screen controls and the music and effects volumes. Saved in the prefs under keys of their
// own, applied at start and at once when the settings panel changes one.
class DesktopSettings {
public:
    static constexpr const char* kFullScreen = "DesktopFullScreen";  // 0 or 1
    static constexpr const char* kWindowSize = "DesktopWindowSize";  // "1600x900", one of windowSizes()
    static constexpr const char* kQuality = "DesktopQuality";        // 0 low, 1 medium, 2 high
    static constexpr const char* kMusicVolume = "MusicVolume";       // percent, 0..100
    static constexpr const char* kEffectsVolume = "EffectsVolume";   // percent, 0..100
    static constexpr const char* kOnScreenControls = "OnScreenControls"; // 0 auto, 1 always, 2 never
    static constexpr const char* kAdaptiveScale = "DesktopAdaptiveScale"; // 0 or 1; unsaved: on with a software rasteriser
    static constexpr const char* kFrameCap = "DesktopFrameCap";      // 0 vsync, 1 30, 2 60, 3 120, 4 none
    static constexpr const char* kSplitLayout = "DesktopSplitLayout"; // a match for two: 0 side by side, 1 top and bottom
    static constexpr int kVolumeStep = 10;

    struct WindowSize {
        int width, height;
        std::string label() const { return std::to_string(width) + "x" + std::to_string(height); }
    };
    static constexpr size_t kWindowSizes = 3;
    static const std::array<WindowSize, kWindowSizes>& windowSizes();
    static constexpr int kQualities = 3;
    // "LOW", "MEDIUM", "HIGH", and the engine's quality preset each stands for.
    static const char* qualityName(int choice);
    static int qualityPreset(int choice);
    // When the HUD's driving controls show: kAuto while a mouse or touch drives them, or always, or never.
    enum OnScreenMode { kAuto = 0, kAlways = 1, kNever = 2 };
    static constexpr int kOnScreenModes = 3;
    // "AUTO", "ALWAYS", "NEVER".
    static const char* onScreenModeName(int mode);

    // The frame cap: vsync (the default), 30, 60 or 120 a second, or none.
    static constexpr int kFrameCaps = 5, kVsyncCap = 0;
    // Frames a second of the menus, start-up and loading screens once nobody has touched a key, the
    // mouse or a pad for a while (a dialog waiting for an answer needs no full rate); a level in play
    // keeps its full rate.
    static constexpr int kRestFps = 20;
    // "VSYNC", "30", "60", "120", "OFF", and the engine's Screen::setFrameCap value of each.
    static const char* frameCapName(int cap);
    static int frameCapFps(int cap);

    // At start: the saved volumes, quality, adaptive scale, frame cap and keys (KeyBindings), and the saved window mode unless the command line set
    // one (`windowFromCommandLine`). Saved values out of range are left out with a log line.
    static void applySaved(bool windowFromCommandLine);

    static bool fullScreen();
    static void setFullScreen(bool on);
    // The saved window size's index in windowSizes(), or -1.
    static int windowSize();
    static void setWindowSize(int index);
    // The player's quality choice, or -1 while the game picks it.
    static int quality();
    static void setQuality(int choice);
    // Whether the 3D picture's render scale follows the frame time (engine::QualitySettings::adaptiveScale).
    static bool adaptiveScale();
    // "ADAPTIVE" or "FIXED", the settings panel's captions of the two.
    static const char* renderScaleName(bool adaptive);
    static void setAdaptiveScale(bool on);
    static int volume(engine::AudioGroup group);
    static void setVolume(engine::AudioGroup group, int percent);
    // The saved choice, kAuto when none is saved (or one out of range).
    static int frameCap();
    static void setFrameCap(int cap);
    static int onScreenControls();
    static void setOnScreenControls(int mode);
    static constexpr int kSplitLayouts = 2;
    // How a match for two shares the window (SplitLayout's values): side by side unless saved otherwise.
    static int splitLayout();
    static void setSplitLayout(int layout);
};

} // namespace game
