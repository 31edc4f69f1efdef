/*
 * Reads the calling thread's CPU clock, which stands still while the thread sleeps.
 */
#include "engine/backend/desktop/DriverClock.hpp"

#include <time.h>

namespace engine {

double DriverClock::threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

} // namespace engine
