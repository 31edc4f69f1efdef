#include "engine/render/ClipPlayer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

void ClipPlayer::start(const AnimationClip* clip) {
    clip_ = clip;
    time_ = 0.0f;
    fresh_ = true;
}

bool ClipPlayer::advance(GameObject& root, float dt) {
    if (!clip_) return false;
    const AnimationClip* clip = clip_;
    // Events at time zero belong to the first step.
    float from = fresh_ ? -1.0f : time_;
    fresh_ = false;
    time_ += dt;
    clip->sample(root, time_);
    clip->fireEvents(from, time_);
    // An event may have started another clip or stopped this one.
    if (clip_ != clip) return clip_ != nullptr;
    if (!clip->looping() && time_ >= clip->length()) {
        clip_ = nullptr;
        return false;
    }
    return true;
}

} // namespace engine
