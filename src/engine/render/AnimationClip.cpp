/*
 * Turns a play time into poses and callbacks. localTime() folds the play time into one cycle, and
 * sample() evaluates the tracks there and writes the values to their targets. fireEvents() takes
 * the unfolded interval between two play times instead, because it may span several cycles. Both
 * depend on length().
 */
#include "engine/render/AnimationClip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

glm::vec3 AnimationTrack::valueAt(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t, which needs keys in time order. The returns above rule out
    // both ends, so prev and next exist: with keys at 1 and 3, t = 1.5 blends by 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float k = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, k);
}

AnimationClip& AnimationClip::track(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    // Stable, so two keys at the same time keep their given order and make a step in the value.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::function<void()> callback) {
    events.push_back({time, std::move(callback)});
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::length() const {
    // Negative means not set; the length is then worked out again on each call.
    if (length_ >= 0.0f) return length_;
    float len = 0.0f;
    for (auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    for (auto& e : events) len = std::max(len, e.time);
    return len;
}

float AnimationClip::localTime(float playTime) const {
    float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (wrap) {
    case WrapMode::Once: return std::clamp(playTime, 0.0f, len);
    case WrapMode::Loop: return std::fmod(std::max(playTime, 0.0f), len);
    case WrapMode::PingPong: {
        // With a length of 2, play time 3 is on the way back and gives 1.
        float t = std::fmod(std::max(playTime, 0.0f), 2.0f * len);
        return t <= len ? t : 2.0f * len - t;
    }
    }
    return 0.0f;
}

void AnimationClip::sample(GameObject& root, float playTime) const {
    float t = localTime(playTime);
    for (auto& track : tracks) {
        GameObject* target = track.path.empty() ? &root : root.find(track.path);
        if (!target || track.keys.empty()) continue;
        glm::vec3 v = track.valueAt(t);
        Transform& tr = target->transform;
        switch (track.property) {
        case AnimProperty::LocalPosition: tr.localPosition = v; break;
        case AnimProperty::LocalEuler: tr.setLocalEulerAngles(v); break;
        case AnimProperty::LocalScale: tr.localScale = v; break;
        case AnimProperty::AnchoredPosition:
            if (auto* rt = target->getComponent<RectTransform>()) rt->anchoredPosition = glm::vec2(v);
            break;
        case AnimProperty::UiScale:
            if (auto* rt = target->getComponent<RectTransform>()) rt->scale = glm::vec2(v);
            break;
        case AnimProperty::Active:
            // A held value comes up on each sample, so setActive() is called only on a change.
            if (target->activeSelf() != (v.x > 0.5f)) target->setActive(v.x > 0.5f);
            break;
        }
    }
}

void AnimationClip::fireEvents(float from, float to) const {
    if (events.empty() || to <= from) return;
    auto fire = [this](float a, float b) {
        for (auto& e : events)
            if (e.time > a && e.time <= b && e.callback) {
                // A standard exception from one callback is logged here, so the remaining events
                // still run.
                try {
                    e.callback();
                } catch (const std::exception& ex) {
                    Log::error("animation event of '" + name + "' failed: " + ex.what());
                }
            }
    };
    float len = length();
    float cycle = wrap == WrapMode::PingPong ? 2.0f * len : len;
    if (wrap == WrapMode::Once || cycle <= 0.0f) {
        fire(from, std::min(to, len));
        return;
    }
    // Looping clips fire their events once per cycle (ping-pong clips on the way out).
    float base = std::floor(std::max(from, 0.0f) / cycle) * cycle;
    // Each pass shifts the interval into its own cycle: for a loop of length 2, going from 1.5 to
    // 2.5 checks 1.5 to 2, then -0.5 to 0.5, so an event at 0 fires in the new cycle. One call
    // covers at most 1000 cycles.
    for (int guard = 0; base < to && guard < 1000; base += cycle, ++guard) fire(from - base, std::min(to - base, len));
}

} // namespace engine
