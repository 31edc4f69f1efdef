#pragma once
#include "engine/render/AnimationClip.hpp"

namespace engine {

class GameObject;

// Plays one clip on an object: advances its time, poses the object and fires its events. Shared by
// Animation and Animator.
class ClipPlayer {
public:
    void start(const AnimationClip* clip);
    void stop() { clip_ = nullptr; }
    // Advances by `dt` seconds and poses `root`; returns false once a non-looping clip has ended.
    bool advance(GameObject& root, float dt);
    const AnimationClip* clip() const { return clip_; }
    bool playing() const { return clip_ != nullptr; }
    float time() const { return time_; }

private:
    const AnimationClip* clip_ = nullptr;
    float time_ = 0.0f;
    bool fresh_ = false;
};

} // namespace engine
