#include "engine/platform/QualitySettings.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

const std::vector<QualityPreset>& QualitySettings::presets() {
    // Order matters: kSoftwarePreset (1, Low) and the default level 3 (High) are positions in this
    // list.
    static const std::vector<QualityPreset> list{
        {"Very Low", 0, 0.6f, false, false}, {"Low", 0, 0.75f, false, true}, {"Medium", 2, 1.0f, true, true},
        {"High", 2, 1.0f, true, true},       {"Very High", 4, 1.0f, true, true}, {"Ultra", 8, 1.0f, true, true},
    };
    return list;
}

void QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    // With six presets, 9 becomes 5 and -1 becomes 0.
    int clamped = std::clamp(index, 0, int(presets().size()) - 1);
    level_ = clamped;
    pendingExpensive_ = applyExpensiveChanges;
    Log::info("quality preset " + std::to_string(clamped) + " (" + presets()[size_t(clamped)].name + ")");
}

void QualitySettings::choose(int index) {
    setLevel(index, true);
    chosen_ = true;
}

void QualitySettings::reset() {
    level_ = 3;
    pendingExpensive_ = false;
    chosen_ = false;
    adaptive_ = -1;
}

} // namespace engine
