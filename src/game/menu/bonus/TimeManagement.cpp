#include "game/menu/bonus/TimeManagement.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/menu/bonus/Constants.hpp"

#include <charconv>

namespace game {
namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// Ticks from 1 January of year 1 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kLocalMarker = uint64_t(1) << 63;
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
} // namespace

int64_t TimeManagement::encodeDate(time_point t) {
    const int64_t ticks = kUnixEpochTicks + std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
    return int64_t(uint64_t(ticks) | kLocalMarker);
}

std::optional<TimeManagement::time_point> TimeManagement::decodeDate(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const int64_t ticks = int64_t(uint64_t(value) & kTicksMask);
    // Dates beyond what the game's clock holds (before 1678 or from 2262 on, as '0' or '1' would be)
    // read as its first or last instant.
    constexpr int64_t kFirstTick = std::chrono::duration_cast<Ticks>(time_point::duration::min()).count();
    constexpr int64_t kLastTick = std::chrono::duration_cast<Ticks>(time_point::duration::max()).count();
    const int64_t sinceEpoch = ticks - kUnixEpochTicks; // both within 62 bits: no overflow
    if (sinceEpoch >= kLastTick) return time_point::max();
    if (sinceEpoch <= kFirstTick) return time_point::min();
    return time_point(std::chrono::duration_cast<time_point::duration>(Ticks(sinceEpoch)));
}

std::optional<TimeManagement::time_point> TimeManagement::lastClaim() {
    if (!engine::Prefs::hasKey(Constants::DAILY_BONUS_LAST_TIME)) return std::nullopt;
    return decodeDate(Constants::GetDailyBonusLastTime());
}

// Each menu measures afresh, so a game left running into the next day offers the next slot when the
// menu opens again.
void TimeManagement::awake() {
    engine::Prefs::setInt("COMING_FROM_GAMEPLAY", 0);
    GetTheTimeDifference();
}

void TimeManagement::GetTheTimeDifference() {
    currentDate = engine::Clock::now();
    bonusTimeDifference = engine::Clock::between(lastClaim().value_or(currentDate), currentDate);
    if (wholeDays() >= 1) Constants::SetDailyBonusDontShowAgain(1);
}

int TimeManagement::wholeDays() const {
    return int(std::chrono::duration_cast<std::chrono::days>(bonusTimeDifference).count());
}

} // namespace game
