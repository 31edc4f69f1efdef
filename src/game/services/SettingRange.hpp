#pragma once
#include <string>

namespace game {

// The range a numeric services setting may take, from the settings file or the remote settings alike.
// Out-of-range values (a remote typo, a wrapped number) are clamped with one log line naming the key.
struct SettingRange {
    double min;
    double max;

    static const SettingRange CrossPromoCount;     // 0 .. 1000 interstitials; 0 gives no turn
    static const SettingRange adTimerInter;        // 0 .. 3600 s
    static const SettingRange UserReviewLevelNo;   // 1 .. 1000
    static const SettingRange maxWaitToShowOpenAd; // 0 .. 30 s

    // `value` inside the range; NaN counts as the minimum.
    double clamp(const std::string& key, double value) const;
    int clampInt(const std::string& key, double value) const { return static_cast<int>(clamp(key, value)); }
};

} // namespace game
