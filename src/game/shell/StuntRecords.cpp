#include "game/shell/StuntRecords.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/CoinWallet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
std::string bestKey(int course) { return "StuntBest" + std::to_string(course); }
std::string medalKey(int course) { return "StuntMedal" + std::to_string(course); }

// A longer run than this is kept as this (a day), so the milliseconds always fit.
constexpr float kLongestSeconds = 86400.0f;
} // namespace

Medal StuntRecords::medal(int course) {
    // A value no medal has (a damaged save) is no medal, never a made-up one.
    const int saved = engine::Prefs::getInt(medalKey(course), 0);
    return saved >= int(Medal::None) && saved <= int(Medal::Gold) ? Medal(saved) : Medal::None;
}

std::optional<float> StuntRecords::bestSeconds(int course) {
    const int ms = engine::Prefs::getInt(bestKey(course), 0);
    if (ms <= 0) return std::nullopt;
    return float(ms) / 1000.0f;
}

int StuntRecords::bonusFor(Medal medal) {
    switch (medal) {
    case Medal::Bronze: return 250;
    case Medal::Silver: return 500;
    case Medal::Gold: return 1000;
    case Medal::None: break;
    }
    return 0;
}

StuntRecords::Finish StuntRecords::save(int course, float seconds, Medal earned) {
    Finish f;
    f.seconds = std::clamp(seconds, 0.0f, kLongestSeconds);
    f.medal = earned;
    const int ms = std::max(1, int(std::lround(f.seconds * 1000.0f)));
    const auto best = bestSeconds(course);
    f.newBest = !best || ms < engine::Prefs::getInt(bestKey(course), 0);
    if (f.newBest) engine::Prefs::setInt(bestKey(course), ms);
    f.bestSeconds = f.newBest ? float(ms) / 1000.0f : *best;
    const Medal before = medal(course);
    for (int m = int(before) + 1; m <= int(earned); ++m) f.bonus += bonusFor(Medal(m));
    if (earned > before) {
        engine::Prefs::setInt(medalKey(course), int(earned));
        CoinWallet::add(f.bonus);
    }
    return f;
}

} // namespace game
