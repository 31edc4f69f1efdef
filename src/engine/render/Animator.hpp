#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/ClipPlayer.hpp"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A small state machine of code-defined clips, steered by named parameters. It runs only while enabled;
// enabling it starts again from the first state (a garage door opens each time it is switched on).
class Animator : public Component {
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    // A transition fires when its parameter holds the wanted value (a trigger is consumed by it), or,
    // without a parameter, when a non-looping state has played to its end.
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::string parameter;
        bool value = true;
    };

    // The first state added is where the animator starts.
    Animator& addState(AnimationClip clip);
    Animator& addTransition(Transition t);
    bool hasState(const std::string& name) const;
    const std::string& currentState() const { return current_; }
    float stateTime() const { return player_.time(); }
    // Jumps to a state at once.
    bool play(const std::string& state);

    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool hasParameter(const std::string& name) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    const AnimationClip* state(const std::string& name) const;
    bool conditionHolds(const Transition& t, bool clipEnded) const;
    void enter(const std::string& name);

    std::deque<AnimationClip> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    std::string current_;
    ClipPlayer player_;
    bool ended_ = false;
};

} // namespace engine
