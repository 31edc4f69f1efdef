#include "engine/input/Input.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {
struct State {
    std::array<bool, size_t(Key::Count)> held{}, down{}, up{};
    glm::vec2 pointer{0.5f, 0.5f};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    float steer = 0, gas = 0, brake = 0;
    std::string keyNameDown;
};
State& st() {
    static State s;
    return s;
}
} // namespace

bool Input::getKey(Key k) { return st().held[size_t(k)]; }
bool Input::getKeyDown(Key k) { return st().down[size_t(k)]; }
bool Input::getKeyUp(Key k) { return st().up[size_t(k)]; }
bool Input::anyKeyDown() {
    for (bool d : st().down)
        if (d) return true;
    return false;
}
const std::string& Input::keyNameDown() { return st().keyNameDown; }
glm::vec2 Input::pointerPosition() { return st().pointer; }
bool Input::pointerHeld() { return st().pointerHeld; }
bool Input::pointerDown() { return st().pointerDown; }
bool Input::pointerUp() { return st().pointerUp; }
float Input::steerAxis() { return st().steer; }
float Input::gasAxis() { return st().gas; }
float Input::brakeAxis() { return st().brake; }

void Input::setKey(Key k, bool down) {
    auto& s = st();
    size_t i = size_t(k);
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::setPointer(glm::vec2 pos, bool held) {
    auto& s = st();
    s.pointer = pos;
    if (held && !s.pointerHeld) s.pointerDown = true;
    if (!held && s.pointerHeld) s.pointerUp = true;
    s.pointerHeld = held;
}

void Input::setAxes(float steer, float gas, float brake) {
    st().steer = steer;
    st().gas = gas;
    st().brake = brake;
}

void Input::setKeyNameDown(std::string name) { st().keyNameDown = std::move(name); }

void Input::claim(Key k) {
    st().down[size_t(k)] = false;
    st().up[size_t(k)] = false;
}

void Input::endFrame() {
    auto& s = st();
    s.down.fill(false);
    s.up.fill(false);
    s.pointerDown = s.pointerUp = false;
    s.keyNameDown.clear();
}

void Input::reset() { st() = State{}; }

} // namespace engine
