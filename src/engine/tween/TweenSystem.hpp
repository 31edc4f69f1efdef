#pragma once
#include "engine/core/SceneSystem.hpp"

#include <memory>
#include <vector>

namespace engine {

struct TweenState;
class RectTransform;

// Steps the tweens of one scene once a frame, after update, by the real (unscaled) frame time, so menus
// animate while the game is paused. Tweens of a destroyed widget are dropped with it.
class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene&) {}

    void add(std::shared_ptr<TweenState> tween);
    void cancelAll(const RectTransform& target);
    int countOn(const RectTransform& target) const;
    size_t size() const { return tweens_.size(); }

    // Advances every tween by `dt` real seconds.
    void tick(float dt);

    void afterUpdate() override;
    void objectDestroyed(GameObject& obj) override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

} // namespace engine
