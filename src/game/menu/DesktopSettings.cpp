#include "game/menu/DesktopSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/menu/Language.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
const char* volumeKey(engine::AudioGroup g) {
    return g == engine::AudioGroup::Music ? DesktopSettings::kMusicVolume : DesktopSettings::kEffectsVolume;
}

// A saved number only counts when it is one the panel could have written. Only the start warns of
// one that is not: the panel reads the same keys on every refresh.
bool savedInRange(const char* key, int lo, int hi, int& out, bool warn) {
    if (!engine::Prefs::hasKey(key)) return false;
    // The fallback lies just below the range, for example -1 for 0..100, so a read that falls back
    // to it is rejected too. On rejection `out` is left untouched and the caller's own default
    // stands.
    int v = engine::Prefs::getInt(key, lo - 1);
    if (v < lo || v > hi) {
        if (warn) engine::logWarning(std::string("settings: saved ") + key + " " + std::to_string(v) + " is out of range; left out");
        return false;
    }
    out = v;
    return true;
}

int savedWindowSize(bool warn) {
    std::string saved = engine::Prefs::getString(DesktopSettings::kWindowSize);
    const auto& sizes = DesktopSettings::windowSizes();
    // The size is stored as its label, not its index, so reordering the list does not change what
    // a saved "1600x900" means.
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].label() == saved) return int(i);
    if (warn && !saved.empty())
        engine::logWarning("settings: saved " + std::string(DesktopSettings::kWindowSize) + " '" + saved + "' is not one of the sizes; left out");
    return -1;
}
} // namespace

const std::array<DesktopSettings::WindowSize, DesktopSettings::kWindowSizes>& DesktopSettings::windowSizes() {
    static const std::array<WindowSize, kWindowSizes> sizes{{{1280, 720}, {1600, 900}, {1920, 1080}}};
    return sizes;
}

const char* DesktopSettings::qualityName(int choice) {
    static const char* names[kQualities] = {"LOW", "MEDIUM", "HIGH"};
    return names[std::clamp(choice, 0, kQualities - 1)];
}

int DesktopSettings::qualityPreset(int choice) {
    // The engine's "Low", "Medium" and "High" presets.
    static const int presets[kQualities] = {1, 2, 3};
    return presets[std::clamp(choice, 0, kQualities - 1)];
}

const char* DesktopSettings::onScreenModeName(int mode) {
    static const char* names[kOnScreenModes] = {"AUTO", "ALWAYS", "NEVER"};
    return names[std::clamp(mode, 0, kOnScreenModes - 1)];
}

const char* DesktopSettings::frameCapName(int cap) {
    static const char* names[kFrameCaps] = {"VSYNC", "30", "60", "120", "OFF"};
    return names[std::clamp(cap, 0, kFrameCaps - 1)];
}

int DesktopSettings::frameCapFps(int cap) {
    static const int fps[kFrameCaps] = {engine::Screen::kVsync, 30, 60, 120, engine::Screen::kUnlimited};
    return fps[std::clamp(cap, 0, kFrameCaps - 1)];
}

void DesktopSettings::applySaved(bool windowFromCommandLine) {
    for (auto g : {engine::AudioGroup::Music, engine::AudioGroup::Effects}) {
        int percent = 100;
        savedInRange(volumeKey(g), 0, 100, percent, true);
        engine::AudioSystem::setGroupVolume(g, float(percent) / 100.0f);
    }
    // Only to warn of a bad saved value here: each level's HUD, and each match for two, reads the choice when it opens.
    int mode = kAuto;
    savedInRange(kOnScreenControls, 0, kOnScreenModes - 1, mode, true);
    int layout = 0;
    savedInRange(kSplitLayout, 0, kSplitLayouts - 1, layout, true);
    int q = 0;
    if (savedInRange(kQuality, 0, kQualities - 1, q, true)) engine::QualitySettings::choose(qualityPreset(q));
    KeyBindings::applySaved();
    int adaptive = 0;
    if (savedInRange(kAdaptiveScale, 0, 1, adaptive, true)) engine::QualitySettings::setAdaptiveScale(adaptive);
    int cap = kVsyncCap;
    savedInRange(kFrameCap, 0, kFrameCaps - 1, cap, true);
    engine::Screen::setFrameCap(frameCapFps(cap));
    engine::Screen::setRestFrameLimit(kRestFps);
    if (!engine::Screen::hasWindow()) return;
    Language::apply();
    if (windowFromCommandLine) return;
    int full = 0;
    if (savedInRange(kFullScreen, 0, 1, full, true) && full == 1) {
        engine::Screen::requestFullScreen(true);
    } else if (int i = savedWindowSize(true); i >= 0) {
        engine::Screen::requestWindowSize(windowSizes()[size_t(i)].width, windowSizes()[size_t(i)].height);
    }
}

bool DesktopSettings::fullScreen() { return engine::Screen::hasWindow() ? engine::Screen::fullScreen() : engine::Prefs::getInt(kFullScreen) == 1; }

void DesktopSettings::setFullScreen(bool on) {
    engine::Prefs::setInt(kFullScreen, on ? 1 : 0);
    engine::Screen::requestFullScreen(on);
}

int DesktopSettings::windowSize() { return savedWindowSize(false); }

void DesktopSettings::setWindowSize(int index) {
    if (index < 0 || index >= int(windowSizes().size())) return;
    const WindowSize& s = windowSizes()[size_t(index)];
    {
        engine::Prefs::Transaction choice;
        engine::Prefs::setString(kWindowSize, s.label());
        engine::Prefs::setInt(kFullScreen, 0);
    }
    engine::Screen::requestWindowSize(s.width, s.height);
}

int DesktopSettings::quality() {
    int q = -1;
    savedInRange(kQuality, 0, kQualities - 1, q, false);
    return q;
}

void DesktopSettings::setQuality(int choice) {
    if (choice < 0 || choice >= kQualities) return;
    engine::Prefs::setInt(kQuality, choice);
    engine::QualitySettings::choose(qualityPreset(choice));
}

bool DesktopSettings::adaptiveScale() { return engine::QualitySettings::adaptiveScale(); }

const char* DesktopSettings::renderScaleName(bool adaptive) { return adaptive ? "ADAPTIVE" : "FIXED"; }

void DesktopSettings::setAdaptiveScale(bool on) {
    engine::Prefs::setInt(kAdaptiveScale, on ? 1 : 0);
    engine::QualitySettings::setAdaptiveScale(on ? 1 : 0);
    engine::Log::info(std::string("settings: render scale ") + renderScaleName(on));
}

int DesktopSettings::volume(engine::AudioGroup group) {
    // Rounds instead of truncating, since a percentage kept as a float fraction can come back a
    // hair under the whole number and would otherwise lose one percent.
    return int(std::lround(engine::AudioSystem::groupVolume(group) * 100.0f));
}

void DesktopSettings::setVolume(engine::AudioGroup group, int percent) {
    percent = std::clamp(percent, 0, 100);
    engine::Prefs::setInt(volumeKey(group), percent);
    engine::AudioSystem::setGroupVolume(group, float(percent) / 100.0f);
    engine::Log::info(std::string("settings: ") + (group == engine::AudioGroup::Music ? "music" : "effects") + " volume " +
                      std::to_string(percent) + " %");
}

int DesktopSettings::frameCap() {
    int cap = kVsyncCap;
    savedInRange(kFrameCap, 0, kFrameCaps - 1, cap, false);
    return cap;
}

void DesktopSettings::setFrameCap(int cap) {
    if (cap < 0 || cap >= kFrameCaps) return;
    engine::Prefs::setInt(kFrameCap, cap);
    engine::Screen::setFrameCap(frameCapFps(cap));
    engine::Log::info(std::string("settings: frame cap ") + frameCapName(cap));
}

int DesktopSettings::onScreenControls() {
    int mode = kAuto;
    savedInRange(kOnScreenControls, 0, kOnScreenModes - 1, mode, false);
    return mode;
}

int DesktopSettings::splitLayout() {
    int layout = 0;
    savedInRange(kSplitLayout, 0, kSplitLayouts - 1, layout, false);
    return layout;
}

void DesktopSettings::setSplitLayout(int layout) {
    if (layout < 0 || layout >= kSplitLayouts) return;
    engine::Prefs::setInt(kSplitLayout, layout);
    engine::Log::info(std::string("settings: split screen ") + SplitScreen::layoutName(SplitLayout(layout)));
}

void DesktopSettings::setOnScreenControls(int mode) {
    if (mode < 0 || mode >= kOnScreenModes) return;
    engine::Prefs::setInt(kOnScreenControls, mode);
    engine::Log::info(std::string("settings: on-screen controls ") + onScreenModeName(mode));
}

} // namespace game
