#pragma once
#include "engine/core/Clock.hpp"
#include "engine/core/Component.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The menu's daily-bonus clock: measures, as the menu opens, how long ago the last bonus was claimed.
class TimeManagement : public engine::Component {
public:
    using time_point = engine::Clock::time_point;

    // Now minus the last claim, as measured by GetTheTimeDifference.
    std::chrono::system_clock::duration bonusTimeDifference{};

    void GetTheTimeDifference();
    // The day part of bonusTimeDifference, truncated toward zero.
    int wholeDays() const;

    // The saved date form: UTC ticks of 100 ns since 1 January of year 1 in the low 62 bits, with
    // bit 63 set as the local-time marker (so the number is negative).
    static int64_t encodeDate(time_point t);
    // The moment of a saved date text; empty for text that is not such a number.
    static std::optional<time_point> decodeDate(std::string_view text);
    // The last claim, when one is saved and readable.
    static std::optional<time_point> lastClaim();

    void awake() override;

private:
    time_point currentDate{};
};

} // namespace game
