/*
 * Builds tween records and hands them to the scene's TweenSystem, while the caller gets a handle
 * that refers to the record weakly. The chained setters lock that reference and write straight
 * into the shared record, so they have no effect once the record is gone.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/tween/TweenState.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {

Tween Tween::make(RectTransform& target, Property property, glm::vec2 to, float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = &target;
    s->property = property;
    s->to = to;
    // A negative duration counts as 0, which reaches the target on the first step after any delay.
    s->duration = std::max(0.0f, duration);
    // The system's copy keeps the record alive once s goes out of scope.
    target.scene().system<TweenSystem>().add(s);
    return Tween(s);
}

Tween Tween::moveX(RectTransform& target, float to, float duration) {
    return make(target, Property::AnchoredX, glm::vec2(to, 0.0f), duration);
}
Tween Tween::moveY(RectTransform& target, float to, float duration) {
    return make(target, Property::AnchoredY, glm::vec2(to, 0.0f), duration);
}
Tween Tween::scale(RectTransform& target, glm::vec2 to, float duration) {
    return make(target, Property::Scale, to, duration);
}

void Tween::cancelAll(RectTransform& target) {
    if (auto* sys = target.scene().findSystem<TweenSystem>()) sys->cancelAll(target);
}

int Tween::countOn(const RectTransform& target) {
    auto* sys = target.scene().findSystem<TweenSystem>();
    return sys ? sys->countOn(target) : 0;
}

Tween& Tween::setDelay(float seconds) {
    // Ignored after the tween has begun, because tick has used up the delay by then.
    if (auto s = state_.lock(); s && !s->begun) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}
Tween& Tween::setLoopPingPong() {
    if (auto s = state_.lock()) s->pingPong = true;
    return *this;
}
Tween& Tween::setOnComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}
void Tween::cancel() {
    // Only sets the flag: the next tick skips the record and erases it without running onComplete.
    if (auto s = state_.lock()) s->finished = true;
}
bool Tween::running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

} // namespace engine
