#include "game/shell/MatchBests.hpp"

#include "engine/prefs/Prefs.hpp"

#include <cmath>

namespace game {

namespace {
std::string key(const std::string& arena, int seat, const char* what) {
    return "TwoPlayerBest" + arena + "P" + std::to_string(seat + 1) + what;
}
} // namespace

SeatStats MatchBests::of(const std::string& arena, int seat) {
    SeatStats s;
    s.wrecks = engine::Prefs::getInt(key(arena, seat, "Wrecks"), 0);
    s.hits = engine::Prefs::getInt(key(arena, seat, "Hits"), 0);
    s.topSpeed = engine::Prefs::getFloat(key(arena, seat, "TopSpeed"), 0.0f);
    if (!std::isfinite(s.topSpeed)) s.topSpeed = 0.0f;
    return s;
}

bool MatchBests::record(const std::string& arena, int seat, const SeatStats& match) {
    const SeatStats best = of(arena, seat);
    bool better = false;
    engine::Prefs::Transaction bests;
    if (match.wrecks > best.wrecks) {
        engine::Prefs::setInt(key(arena, seat, "Wrecks"), match.wrecks);
        better = true;
    }
    if (match.hits > best.hits) {
        engine::Prefs::setInt(key(arena, seat, "Hits"), match.hits);
        better = true;
    }
    if (match.topSpeed > best.topSpeed) {
        engine::Prefs::setFloat(key(arena, seat, "TopSpeed"), match.topSpeed);
        better = true;
    }
    return better;
}

} // namespace game
