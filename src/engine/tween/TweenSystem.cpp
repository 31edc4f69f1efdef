/*
 * Moves tweens forward once a frame and writes their values into the widgets. Elapsed time becomes
 * the progress of a leg, the easing curve bends it, and the result blends the start value with the
 * target. Ending a tween means setting a flag on its shared record; the list is swept afterwards.
 */
#include "engine/tween/TweenSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenState.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

glm::vec2 currentValue(const TweenState& t) {
    switch (t.property) {
    case Tween::Property::AnchoredX: return glm::vec2(t.target->anchoredPosition.x, 0.0f);
    case Tween::Property::AnchoredY: return glm::vec2(t.target->anchoredPosition.y, 0.0f);
    case Tween::Property::Scale: return t.target->scale;
    }
    return {};
}

void apply(TweenState& t, glm::vec2 v) {
    switch (t.property) {
    case Tween::Property::AnchoredX: t.target->anchoredPosition.x = v.x; break;
    // v.x is intended: a Y value travels in the x slot, as currentValue and Tween::moveY pack it.
    case Tween::Property::AnchoredY: t.target->anchoredPosition.y = v.x; break;
    case Tween::Property::Scale: t.target->scale = v; break;
    }
}

// Linear progress of the current leg: 0..1 forward, and for a yo-yo 1..0 on every second leg.
float legProgress(const TweenState& t) {
    // Also keeps a zero duration out of the division below.
    if (t.duration <= 0.0f) return 1.0f;
    float phase = t.elapsed / t.duration;
    if (!t.pingPong) return std::min(phase, 1.0f);
    float leg = std::floor(phase);
    float frac = phase - leg;
    // With a duration of 2 and 2.5 elapsed, phase is 1.25, so leg 1 is a quarter done and progress
    // is 0.75 on the way back.
    return (long(leg) % 2 == 0) ? frac : 1.0f - frac;
}

} // namespace

void TweenSystem::add(std::shared_ptr<TweenState> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::cancelAll(const RectTransform& target) {
    // The flag matters besides the erase: during a completion handler tick's copy still holds the
    // records, and running() must report false.
    for (auto& t : tweens_)
        if (t->target == &target) t->finished = true;
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

int TweenSystem::countOn(const RectTransform& target) const {
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [&](const auto& t) { return t->target == &target && !t->finished; }));
}

void TweenSystem::tick(float dt) {
    // A completion handler may start new tweens; they begin next frame.
    auto running = tweens_;
    // Handlers wait until the sweep is over, so they can add or cancel tweens without disturbing
    // the loop.
    std::vector<std::function<void()>> completions;
    for (auto& t : running) {
        if (t->finished) continue;
        if (!alive(t->target)) {
            t->finished = true;
            continue;
        }
        float step = dt;
        if (!t->begun) {
            if (t->delay > step) {
                t->delay -= step;
                continue;
            }
            // Time left over from the delay goes into the motion: a delay of 0.05 at 0.02 a frame
            // leaves 0.03, then 0.01, and the third frame moves by 0.01.
            step -= t->delay;
            t->delay = 0.0f;
            t->begun = true;
            t->from = currentValue(*t);
        }
        t->elapsed += step;
        float p = legProgress(*t);
        apply(*t, t->from + (t->to - t->from) * evaluateEase(t->ease, p));
        if (!t->pingPong && p >= 1.0f) {
            // Lands exactly on the target, free of rounding in the blend.
            apply(*t, t->to);
            t->finished = true;
            if (t->onComplete) completions.push_back(std::move(t->onComplete));
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
    for (auto& fn : completions) fn();
}

void TweenSystem::afterUpdate() { tick(Time::unscaledDeltaTime()); }

void TweenSystem::objectDestroyed(GameObject& obj) {
    for (auto& t : tweens_)
        if (t->target && &t->target->gameObject() == &obj) t->finished = true;
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

} // namespace engine
