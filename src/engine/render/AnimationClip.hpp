#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What a track moves. UI properties act on the target's RectTransform; Active shows the target while
// the value's x is above one half.
enum class AnimProperty { LocalPosition, LocalEuler, LocalScale, AnchoredPosition, UiScale, Active };

enum class WrapMode { Once, Loop, PingPong };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// One property of one object, keyed over time (linear between keys, held before the first and after
// the last). `path` names a descendant of the animated object ("" is the object itself).
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe> keys;
    glm::vec3 valueAt(float t) const;
};

// A callback at a moment of a clip, the way cut scenes hand control back to game code.
struct AnimationEvent {
    float time = 0.0f;
    std::function<void()> callback;
};

// A code-defined animation, played by Animation and Animator.
class AnimationClip {
public:
    std::string name;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, WrapMode wrapMode = WrapMode::Once)
        : name(std::move(clipName)), wrap(wrapMode) {}

    AnimationClip& track(std::string path, AnimProperty property, std::vector<Keyframe> keys);
    AnimationClip& event(float time, std::function<void()> callback);
    // Seconds of one cycle: the last key or event, unless set.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }
    bool looping() const { return wrap != WrapMode::Once; }

    // Clip-local time for a play time, after wrapping.
    float localTime(float playTime) const;
    // Poses the objects under `root` at clip time `playTime`.
    void sample(GameObject& root, float playTime) const;
    // Runs the events passed while the play time went from `from` (exclusive) to `to` (inclusive),
    // across loop cycles.
    void fireEvents(float from, float to) const;

private:
    float length_ = -1.0f;
};

} // namespace engine
