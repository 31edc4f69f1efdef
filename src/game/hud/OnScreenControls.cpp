#include "game/hud/OnScreenControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
using engine::Input;
using engine::Key;

// A fade of a quarter second either way, in real time: the objective holds the game time still.
constexpr float kFadePerSecond = 4.0f;
// A gamepad's stick or trigger past this drives.
constexpr float kAxisDrives = 0.3f;
} // namespace

void OnScreenControls::start() {
    for (auto* root : controls) {
        if (!engine::alive(root)) continue;
        for (auto* g : root->getComponentsInChildren<engine::Graphic>(true)) graphics_.push_back({g, g->color.a});
        // A control its key presses (repair on R) tells nothing of the pointer: only the others count.
        for (auto* b : root->getComponentsInChildren<engine::Button>(true))
            if (b->shortcuts.empty()) pointerButtons_.push_back(b);
    }
    wanted_ = show != Show::Never;
    shown_ = wanted_ ? 1.0f : 0.0f;
    apply();
}

bool OnScreenControls::keyboardOrGamepadDrives() {
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::W, Key::A, Key::S, Key::D, Key::Space})
        if (Input::getKeyDown(k)) return true;
    return std::abs(Input::steerAxis()) > kAxisDrives || Input::gasAxis() > kAxisDrives || Input::brakeAxis() > kAxisDrives;
}

bool OnScreenControls::aControlIsPressed() const {
    return std::any_of(pointerButtons_.begin(), pointerButtons_.end(), [](engine::Button* b) { return engine::alive(b) && b->pressed(); });
}

void OnScreenControls::update() {
    if (show == Show::Auto) {
        if (Input::pointerDown() || aControlIsPressed())
            wanted_ = true;
        else if (keyboardOrGamepadDrives())
            wanted_ = false;
    } else {
        wanted_ = show == Show::Always;
    }
    const float target = wanted_ ? 1.0f : 0.0f;
    const float step = kFadePerSecond * engine::Time::unscaledDeltaTime();
    shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    apply();
}

void OnScreenControls::apply() {
    if (shown_ == applied_) return;
    applied_ = shown_;
    for (auto& [g, alpha] : graphics_)
        if (engine::alive(g)) g->color.a = alpha * shown_;
}

} // namespace game
