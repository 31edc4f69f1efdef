#include "engine/platform/RenderScaleGovernor.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The scale on the step grid, within the governor's range.
float onGrid(float s) {
    float steps = std::round(s / RenderScaleGovernor::kStep);
    return std::clamp(steps * RenderScaleGovernor::kStep, RenderScaleGovernor::kMin, RenderScaleGovernor::kMax);
}
} // namespace

void RenderScaleGovernor::reset(float start) {
    scale_ = onGrid(start);
    sum_ = 0.0;
    counted_ = sinceChange_ = 0;
    blocked_ = 2.0f;
    blockedFor_ = 0;
    lastWasUp_ = false;
    changes_ = 0;
    decidedOn_ = 0.0;
}

void RenderScaleGovernor::change(float to, double average) {
    to = onGrid(to);
    if (to == scale_) return;
    lastWasUp_ = to > scale_;
    scale_ = to;
    decidedOn_ = average;
    sum_ = 0.0;
    counted_ = sinceChange_ = 0;
    ++changes_;
}

float RenderScaleGovernor::addFrame(double workMs, double frameMs) {
    if (blockedFor_ > 0 && --blockedFor_ == 0) blocked_ = 2.0f;
    if (frameMs <= 0.0 || !std::isfinite(workMs) || workMs < 0.0) return scale_;
    if (++sinceChange_ <= kSettleFrames) return scale_;
    sum_ += workMs;
    ++counted_;
    const double average = sum_ / counted_;

    if (counted_ >= kDownFrames && average > frameMs && scale_ > kMin) {
        // Over its time: straight to the scale whose pixels would fit, at least one step down.
        if (lastWasUp_) {
            blocked_ = scale_;
            blockedFor_ = kBlockFrames;
        }
        float fit = scale_ * float(std::sqrt(0.9 * frameMs / average));
        change(std::min(fit, scale_ - kStep), average);
        return scale_;
    }
    if (counted_ >= kUpFrames && scale_ < kMax) {
        float up = onGrid(scale_ + kStep);
        double guess = average * double(up * up) / double(scale_ * scale_);
        if (guess < 0.8 * frameMs && up < blocked_) {
            change(up, average);
            return scale_;
        }
    }
    // A long run is averaged in windows, so a change of load shows within a few seconds.
    if (counted_ >= kUpFrames * 2) {
        sum_ = average * kDownFrames;
        counted_ = kDownFrames;
    }
    return scale_;
}

} // namespace engine
