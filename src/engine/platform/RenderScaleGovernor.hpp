#pragma once

namespace engine {

// Picks the 3D scene's render scale, between kMin and kMax in steps of kStep, from the measured work of
// each frame, so the frame fits the time it has (the frame cap's or the display's). It steps down as
// soon as a settled average overruns the frame's time, and up only after a long calm stretch whose
// average, scaled by the larger picture's pixels (a pessimistic guess, since not all of a frame grows
// with them), still leaves a fifth of the time free; a scale that overran soon after a step up is not
// tried again for a while. So a load that sits between two scales holds the lower one: no flicker.
class RenderScaleGovernor {
public:
    static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.05f;
    // Frames after a change before the average counts (the new picture size's first frames are dear).
    static constexpr int kSettleFrames = 8;
    // Frames a settled average must cover before a step down, and before a step up.
    static constexpr int kDownFrames = 12, kUpFrames = 120;
    // Frames after an overrun at a scale just stepped up to during which that scale is not tried again.
    static constexpr int kBlockFrames = 1800;

    explicit RenderScaleGovernor(float start = kMax) { reset(start); }
    void reset(float start);
    // One frame's work in milliseconds, and the frame's time to hold; returns the scale from now on.
    float addFrame(double workMs, double frameMs);
    float scale() const { return scale_; }
    // The average work a frame that decided the last change (0 before one).
    double decidedOn() const { return decidedOn_; }
    // Changes of scale so far.
    int changes() const { return changes_; }

private:
    void change(float to, double average);

    float scale_ = kMax;
    double sum_ = 0.0;
    int counted_ = 0, sinceChange_ = 0;
    // The scale last stepped up to and failed, and for how many more frames it stays out of reach.
    float blocked_ = 2.0f;
    int blockedFor_ = 0;
    bool lastWasUp_ = false;
    int changes_ = 0;
    double decidedOn_ = 0.0;
};

} // namespace engine
