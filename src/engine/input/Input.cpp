#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr size_t kSources = size_t(kSeats) + 1;  // kNoSeat and each seat

struct Keys {
    std::array<bool, size_t(Key::Count)> held{}, down{}, up{};
};
struct Axes {
    float steer = 0, gas = 0, brake = 0;
};
struct State {
    std::array<Keys, kSources> keys;
    std::array<Axes, kSources> axes;
    std::array<int, kSources> pads{};
    std::array<bool, kSources> padJoined{}, padLeft{};
    int players = 1;
    glm::vec2 pointer{0.5f, 0.5f};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    std::string keyNameDown;
};
State& st() {
    static State s;
    return s;
}
bool seatValid(int seat) { return seat >= kNoSeat && seat <= kSeats; }
// The reads without a seat.
constexpr int kEverySeat = -1;

// Seat `seat`'s sources: its own, or every one while a single player plays.
template <class F>
bool anySource(int seat, F f) {
    if (seat == kEverySeat || st().players <= 1) {
        for (size_t s = 0; s < kSources; ++s)
            if (f(s)) return true;
        return false;
    }
    return seatValid(seat) && f(size_t(seat));
}

float furthest(int seat, float Axes::*axis) {
    float out = 0;
    auto take = [&](size_t s) {
        if (std::fabs(st().axes[s].*axis) > std::fabs(out)) out = st().axes[s].*axis;
        return false;
    };
    anySource(seat, take);
    return out;
}
} // namespace

bool Input::getKey(Key k) { return getKey(k, kEverySeat); }
bool Input::getKeyDown(Key k) { return getKeyDown(k, kEverySeat); }
bool Input::getKeyUp(Key k) {
    for (auto& keys : st().keys)
        if (keys.up[size_t(k)]) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (auto& keys : st().keys)
        for (bool d : keys.down)
            if (d) return true;
    return false;
}
const std::string& Input::keyNameDown() { return st().keyNameDown; }
glm::vec2 Input::pointerPosition() { return st().pointer; }
bool Input::pointerHeld() { return st().pointerHeld; }
bool Input::pointerDown() { return st().pointerDown; }
bool Input::pointerUp() { return st().pointerUp; }
float Input::steerAxis() { return steerAxis(kEverySeat); }
float Input::gasAxis() { return gasAxis(kEverySeat); }
float Input::brakeAxis() { return brakeAxis(kEverySeat); }

void Input::setPlayers(int players) { st().players = std::clamp(players, 1, kSeats); }
int Input::players() { return st().players; }

bool Input::getKey(Key k, int seat) {
    return anySource(seat, [k](size_t s) { return st().keys[s].held[size_t(k)]; });
}
bool Input::getKeyDown(Key k, int seat) {
    return anySource(seat, [k](size_t s) { return st().keys[s].down[size_t(k)]; });
}
float Input::steerAxis(int seat) { return furthest(seat, &Axes::steer); }
float Input::gasAxis(int seat) { return furthest(seat, &Axes::gas); }
float Input::brakeAxis(int seat) { return furthest(seat, &Axes::brake); }

bool Input::padConnected(int seat) { return seatValid(seat) && st().pads[size_t(seat)] > 0; }
bool Input::padJoined(int seat) { return seatValid(seat) && st().padJoined[size_t(seat)]; }
bool Input::padLeft(int seat) { return seatValid(seat) && st().padLeft[size_t(seat)]; }
int Input::seatWhosePadLeft() {
    for (int seat = 1; seat <= kSeats; ++seat)
        if (padLeft(seat)) return seat;
    return kNoSeat;
}

void Input::setKey(Key k, bool down, int seat) {
    if (!seatValid(seat)) return;
    auto& s = st().keys[size_t(seat)];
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

void Input::setAxes(float steer, float gas, float brake, int seat) {
    if (!seatValid(seat)) return;
    st().axes[size_t(seat)] = {steer, gas, brake};
}

void Input::setKeyNameDown(std::string name) { st().keyNameDown = std::move(name); }

void Input::setPadConnected(int seat, bool connected) {
    if (!seatValid(seat)) return;
    auto& s = st();
    int& count = s.pads[size_t(seat)];
    count = std::max(0, count + (connected ? 1 : -1));
    (connected ? s.padJoined : s.padLeft)[size_t(seat)] = true;
}

int Input::padSeatForNewPad() {
    for (int seat = 1; seat <= kSeats; ++seat)
        if (st().pads[size_t(seat)] == 0) return seat;
    return kNoSeat;
}

void Input::claim(Key k) {
    for (auto& keys : st().keys) {
        keys.down[size_t(k)] = false;
        keys.up[size_t(k)] = false;
    }
}

void Input::endFrame() {
    auto& s = st();
    for (auto& keys : s.keys) {
        keys.down.fill(false);
        keys.up.fill(false);
    }
    s.padJoined.fill(false);
    s.padLeft.fill(false);
    s.pointerDown = s.pointerUp = false;
    s.keyNameDown.clear();
}

void Input::reset() { st() = State{}; }

} // namespace engine
