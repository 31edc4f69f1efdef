#pragma once
#include <string>
#include <vector>

namespace engine {

// A named graphics preset that the renderer honours.
struct QualityPreset {
    std::string name;
    int msaaSamples;
    float renderScale;
    bool shadows;
    bool particles;
};

class QualitySettings {
public:
    static const std::vector<QualityPreset>& presets();
    static int level() { return level_; }
    static const QualityPreset& current() { return presets()[size_t(level_)]; }
    // Out-of-range indices are clamped to the list.
    static void setLevel(int index, bool applyExpensiveChanges = true);
    static bool expensiveChangesPending() { return pendingExpensive_; }
    static void clearExpensivePending() { pendingExpensive_ = false; }
    static void reset();

private:
    static inline int level_ = 3;
    static inline bool pendingExpensive_ = false;
};

} // namespace engine
