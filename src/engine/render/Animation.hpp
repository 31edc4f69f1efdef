#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/ClipPlayer.hpp"

#include <deque>
#include <string>

namespace engine {

// Plays named clips on its object, one at a time (camera moves, doors, props).
class Animation : public Component {
public:
    // Plays the first clip whenever the object is shown.
    bool playAutomatically = false;
    float speed = 1.0f;
    // Runs in real time, unaffected by the game's time scale.
    bool unscaledTime = false;

    // The first clip added is the default one; a clip of the same name is replaced.
    void addClip(AnimationClip clip);
    const AnimationClip* getClip(const std::string& name) const;
    const std::deque<AnimationClip>& clips() const { return clips_; }

    // Starts the named clip (the default one when empty) from its beginning; false when there is none.
    bool play(const std::string& name = {});
    // Stops playing and leaves the pose where it is.
    void stop();
    bool isPlaying() const { return player_.playing(); }
    bool isPlaying(const std::string& name) const;
    float time() const { return player_.time(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // A deque keeps the playing clip where it is when more are added.
    std::deque<AnimationClip> clips_;
    ClipPlayer player_;
};

} // namespace engine
