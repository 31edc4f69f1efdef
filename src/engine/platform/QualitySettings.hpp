#pragma once
#include <string>
#include <vector>

namespace engine {

// A named graphics preset that the renderer honours. The scene is drawn at renderScale of the window
// and scaled up; pixelLighting lights textured surfaces by the sun per pixel (off: per vertex, the
// cheapest programs).
struct QualityPreset {
    std::string name;
    int msaaSamples;
    float renderScale;
    bool pixelLighting;
    bool particles;
};

// The graphics preset in use and the player's choices about it. One for the program: there is one
// renderer, and every scene is drawn with the same settings.
class QualitySettings {
public:
    static const std::vector<QualityPreset>& presets();
    static int level() { return level_; }
    static const QualityPreset& current() { return presets()[size_t(level_)]; }
    // Out-of-range indices are clamped to the list.
    static void setLevel(int index, bool applyExpensiveChanges = true);
    // A preset the player picked: kept over the game's own choice by memory or renderer.
    static void choose(int index);
    static bool chosenByPlayer() { return chosen_; }
    // The window reports a software rasteriser (llvmpipe, softpipe, swrast): every pixel costs CPU.
    static void setSoftwareRenderer(bool software) { software_ = software; }
    static bool softwareRenderer() { return software_; }
    // What a software rasteriser gets unless the player chose: three quarters of the pixels, scaled
    // up, and the cheapest lighting.
    static constexpr int kSoftwarePreset = 1;
    // The 3D scene's render scale follows the frame time (RenderScaleGovernor) instead of the preset's:
    // by default on a software rasteriser only; setAdaptiveScale(0 or 1) is the player's choice, -1
    // gives it back to that default.
    static bool adaptiveScale() { return adaptive_ < 0 ? software_ : adaptive_ == 1; }
    static void setAdaptiveScale(int choice) { adaptive_ = choice < 0 ? -1 : choice > 0 ? 1 : 0; }
    static bool expensiveChangesPending() { return pendingExpensive_; }
    static void clearExpensivePending() { pendingExpensive_ = false; }
    static void reset();

private:
    static inline int level_ = 3;
    static inline bool pendingExpensive_ = false;
    static inline bool chosen_ = false;
    static inline bool software_ = false;
    static inline int adaptive_ = -1;
};

} // namespace engine
