#include "engine/core/Clock.hpp"

namespace engine {

Clock::time_point Clock::now() {
    time_point base = frozen_ ? time_point(std::chrono::seconds(frozenAt_)) : std::chrono::system_clock::now();
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(offsetSeconds_));
}

int64_t Clock::unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

void Clock::advance(double seconds) { offsetSeconds_ += seconds; }
void Clock::setOffset(double seconds) { offsetSeconds_ = seconds; }
void Clock::freezeAt(int64_t unixSeconds) {
    frozen_ = true;
    frozenAt_ = unixSeconds;
}
void Clock::unfreeze() { frozen_ = false; }
void Clock::reset() {
    offsetSeconds_ = 0.0;
    frozen_ = false;
    frozenAt_ = 0;
}

} // namespace engine
