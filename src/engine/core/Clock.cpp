#include "engine/core/Clock.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far beyond the few centuries the nanosecond clock spans, yet finite, so offsets never turn into inf or NaN.
constexpr double kLargestOffset = 1e300;

double clampOffset(double seconds) { return std::isnan(seconds) ? 0.0 : std::clamp(seconds, -kLargestOffset, kLargestOffset); }
} // namespace

// A clock moved past the ends of what the clock can hold stays at that end.
Clock::time_point Clock::now() {
    using D = time_point::duration;
    time_point base = frozen_ ? time_point(std::chrono::seconds(frozenAt_)) : std::chrono::system_clock::now();
    const double shift = offsetSeconds_ * double(D::period::den) / double(D::period::num);
    constexpr double limit = double(std::numeric_limits<D::rep>::max());
    if (shift >= limit) return time_point::max();
    if (shift <= -limit) return time_point::min();
    D::rep total = 0;
    if (__builtin_add_overflow(base.time_since_epoch().count(), D::rep(shift), &total))
        return shift > 0 ? time_point::max() : time_point::min();
    return time_point(D(total));
}

int64_t Clock::unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

double Clock::secondsBetween(time_point from, time_point to) {
    using D = time_point::duration;
    D::rep exact = 0;
    // The exact difference when it fits; only instants centuries apart are subtracted in doubles.
    double ticks = __builtin_sub_overflow(to.time_since_epoch().count(), from.time_since_epoch().count(), &exact)
                       ? double(to.time_since_epoch().count()) - double(from.time_since_epoch().count())
                       : double(exact);
    return ticks * double(D::period::num) / double(D::period::den);
}

Clock::time_point::duration Clock::between(time_point from, time_point to) {
    using D = time_point::duration;
    D::rep out = 0;
    if (__builtin_sub_overflow(to.time_since_epoch().count(), from.time_since_epoch().count(), &out))
        return to > from ? D::max() : D::min();
    return D(out);
}

void Clock::advance(double seconds) { offsetSeconds_ = clampOffset(offsetSeconds_ + seconds); }
void Clock::setOffset(double seconds) { offsetSeconds_ = clampOffset(seconds); }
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
