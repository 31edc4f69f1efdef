#include "game/level/GarageDoor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Animation.hpp"

namespace game {

void GarageDoor::addCycleClip(engine::Animation& animation, const std::string& doorPath, float closedY, float openY) {
    engine::AnimationClip clip("DoorCycle");
    const float up = kRollSeconds, down = kRollSeconds + kOpenSeconds, shut = down + kRollSeconds;
    clip.track(doorPath, engine::AnimProperty::LocalPosition,
               {{0.0f, {0, closedY, 0}}, {up, {0, openY, 0}}, {down, {0, openY, 0}}, {shut, {0, closedY, 0}}});
    animation.addClip(std::move(clip));
}

void GarageDoor::onEnable() {
    if (!engine::alive(animation)) return;
    animation->play("DoorCycle");
    if (engine::alive(doorCollider)) doorCollider->setEnabled(false);
}

void GarageDoor::update() {
    if (engine::alive(animation) && animation->isPlaying()) return;
    if (engine::alive(doorCollider)) doorCollider->setEnabled(true);
    setEnabled(false);
}

} // namespace game
