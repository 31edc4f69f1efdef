/*
 * Defines the limits of four services settings and moves a value outside its limits to the nearer
 * one, logging each correction.
 */
#include "game/services/SettingRange.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

const SettingRange SettingRange::CrossPromoCount{0, 1000};
const SettingRange SettingRange::adTimerInter{0, 3600};
const SettingRange SettingRange::UserReviewLevelNo{1, 1000};
const SettingRange SettingRange::maxWaitToShowOpenAd{0, 30};

double SettingRange::clamp(const std::string& key, double value) const {
    if (value >= min && value <= max) return value;
    // NaN fails both comparisons above, so it arrives here and becomes min; for 0..30, 45 gives 30
    // and -2 gives 0.
    double used = std::isnan(value) || value < min ? min : max;
    engine::logError(fmt::format("services settings: '{}' = {} is outside {}..{}; using {}", key, value, min, max, used));
    return used;
}

} // namespace game
