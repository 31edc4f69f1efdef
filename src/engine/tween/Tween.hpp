#pragma once
#include "engine/tween/Ease.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace engine {

class RectTransform;
struct TweenState;

// A tween of a widget's anchored position (one axis) or scale, driven in real time by the scene's
// TweenSystem. Tweens start on the next frame from wherever the widget is then, so a delay or a second
// tween on the same widget picks up the current value. The handle is weak: dropping it does not stop
// the tween.
//
//   Tween::moveY(*header, -50, 0.25f);
//   Tween::scale(*slot, 0.7f, 0.8f).setLoopPingPong();
class Tween {
public:
    enum class Property { AnchoredX, AnchoredY, Scale };

    static Tween moveX(RectTransform& target, float to, float duration);
    static Tween moveY(RectTransform& target, float to, float duration);
    static Tween scale(RectTransform& target, glm::vec2 to, float duration);
    static Tween scale(RectTransform& target, float uniform, float duration) {
        return scale(target, glm::vec2(uniform), duration);
    }
    // Stops every tween of this widget where it stands.
    static void cancelAll(RectTransform& target);
    // Tweens still running on this widget.
    static int countOn(const RectTransform& target);

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // Endless yo-yo: to the target and back in `duration` each way, until cancelled.
    Tween& setLoopPingPong();
    // Runs once when a tween without loops reaches its target.
    Tween& setOnComplete(std::function<void()> fn);
    void cancel();
    bool running() const;

private:
    explicit Tween(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    static Tween make(RectTransform& target, Property property, glm::vec2 to, float duration);
    std::weak_ptr<TweenState> state_;
};

} // namespace engine
