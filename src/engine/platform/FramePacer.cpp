#include "engine/platform/FramePacer.hpp"

#include <thread>

namespace engine {

FramePacer::Clock::time_point FramePacer::nextDue(Clock::time_point due, Clock::time_point now, double fps) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (due == Clock::time_point{} || now > due + period) return now + period;
    return due + period;
}

void FramePacer::wait(double fps) {
    if (fps <= 0.0) {
        due_ = {};
        return;
    }
    auto now = Clock::now();
    if (due_ != Clock::time_point{} && due_ > now) {
        std::this_thread::sleep_until(due_);
        now = due_;
    }
    due_ = nextDue(due_, now, fps);
}

} // namespace engine
