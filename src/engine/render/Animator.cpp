/*
 * Runs one state at a time, each state being a clip. update() first takes at most one transition,
 * the first in the order added that holds and whose target exists, then advances the current clip.
 * play(), transitions and enabling all go through enter(), which restarts the clip and clears the
 * ended flag.
 */
#include "engine/render/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

Animator& Animator::addState(AnimationClip clip) {
    for (auto& s : states_)
        if (s.name == clip.name) {
            s = std::move(clip);
            return *this;
        }
    states_.push_back(std::move(clip));
    return *this;
}

Animator& Animator::addTransition(Transition t) {
    transitions_.push_back(std::move(t));
    return *this;
}

const AnimationClip* Animator::state(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string& name) const { return state(name) != nullptr; }

bool Animator::play(const std::string& name) {
    if (!state(name)) return false;
    enter(name);
    return true;
}

void Animator::enter(const std::string& name) {
    // The name must belong to an existing state; callers check this first.
    current_ = name;
    ended_ = false;
    player_.start(state(name));
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
bool Animator::hasParameter(const std::string& name) const {
    return bools_.count(name) || floats_.count(name) || ints_.count(name) || triggers_.count(name);
}

bool Animator::conditionHolds(const Transition& t, bool clipEnded) const {
    if (!t.from.empty() && t.from != current_) return false;
    if (t.to == current_ && t.from.empty()) return false; // "any state" never re-enters itself
    if (t.parameter.empty()) return clipEnded;
    // A pending trigger hides a bool of the same name. A parameter that was never set reads as
    // false, so a transition wanting false already holds.
    if (auto it = triggers_.find(t.parameter); it != triggers_.end()) return it->second == t.value;
    return getBool(t.parameter) == t.value;
}

void Animator::onEnable() {
    if (!states_.empty()) enter(states_.front().name);
}

void Animator::onDisable() { player_.stop(); }

void Animator::update() {
    if (current_.empty()) return;
    for (auto& t : transitions_) {
        if (!conditionHolds(t, ended_) || !state(t.to)) continue;
        // Consumed only when the transition is taken; for a bool parameter this erases nothing.
        triggers_.erase(t.parameter);
        enter(t.to);
        break;
    }
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // The end is noted after the transitions were checked, so one without a parameter follows on
    // the next update.
    if (player_.playing() && !player_.advance(gameObject(), dt)) ended_ = true;
}

} // namespace engine
