/*
 * Advances the game and real clocks once per frame.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine {

void Time::setTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
    // Scale 0.5 gives a step of 0.01 s; at scale 0 the floor keeps the step above zero.
    fixedDelta_ = std::max(1e-7f, kBaseFixedStep * timeScale_);
}

void Time::beginFrame(float realDelta) {
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += delta_;
    ++frame_;
}

void Time::reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0.0f;
    timeScale_ = 1.0f;
    fixedDelta_ = kBaseFixedStep;
    frame_ = 0;
    inFixed_ = false;
}

} // namespace engine
