/*
 * Drives one clip player from a set of named clips: play() looks a clip up and starts it, and
 * update() passes the player the object and the frame time scaled by speed.
 */
#include "engine/render/Animation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Animation::addClip(AnimationClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Assigned in place, so pointers from getClip() stay valid and see the new clip.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::getClip(const std::string& name) const {
    if (name.empty()) return clips_.empty() ? nullptr : &clips_.front();
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::play(const std::string& name) {
    const AnimationClip* clip = getClip(name);
    if (!clip) return false;
    player_.start(clip);
    return true;
}

void Animation::stop() { player_.stop(); }

bool Animation::isPlaying(const std::string& name) const {
    // An empty name is not resolved to the default clip here.
    return player_.playing() && player_.clip()->name == name;
}

void Animation::onEnable() {
    if (playAutomatically) play();
}

void Animation::onDisable() { player_.stop(); }

void Animation::update() {
    if (!player_.playing()) return;
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    player_.advance(gameObject(), dt);
}

} // namespace engine
