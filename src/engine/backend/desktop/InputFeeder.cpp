/*
 * Translates SDL events into the engine's shared Input state: keys and pad buttons become Key
 * values, and the mouse becomes a pointer in window fractions. handle() takes one event at a time
 * and also opens and closes pads as they come and go. pollAxes() then reads the sticks and
 * triggers of the pads in pads_, so it belongs after the frame's events. F11 is also latched until
 * takeFullscreenToggle() collects it.
 */
#include "engine/backend/desktop/InputFeeder.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {
// Matches the symbol the keyboard layout gives, not the key's position. A key without a mapping
// yields nothing, yet handle() still reports its event as input.
std::optional<Key> keyFor(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Back;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_p: return Key::P;
    case SDLK_c: return Key::C;
    case SDLK_r: return Key::R;
    case SDLK_f: return Key::F;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F11: return Key::F11;
    case SDLK_TAB: return Key::Tab;
    default: return std::nullopt;
    }
}

// Pad buttons share Key values with the keyboard, so A on the pad arrives just as the Enter key
// does.
std::optional<Key> buttonFor(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B: return Key::Back;
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    case SDL_CONTROLLER_BUTTON_X: return Key::Space;
    case SDL_CONTROLLER_BUTTON_Y: return Key::C;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::R;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Tab;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::F;
    default: return std::nullopt;
    }
}

glm::vec2 viewport(SDL_Window* w, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    // In a window 1280 wide, x = 320 gives 0.25. The clamp holds a drag that leaves the window at
    // its edge, and the minimum of 1 avoids dividing by zero.
    return {std::clamp(float(x) / float(std::max(1, ww)), 0.0f, 1.0f), std::clamp(float(y) / float(std::max(1, wh)), 0.0f, 1.0f)};
}
} // namespace

InputFeeder::~InputFeeder() {
    for (auto* p : pads_) SDL_GameControllerClose(p);
}

bool InputFeeder::handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is swallowed here, so holding F11 down toggles once.
        if (e.key.repeat) return true;
        bool down = e.type == SDL_KEYDOWN;
        if (auto k = keyFor(e.key.keysym.sym)) {
            Input::setKey(*k, down);
            if (*k == Key::F11 && down) fullscreenToggle_ = true;
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        // Remembered because each motion event has to pass the button state along with the
        // position.
        mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
        Input::setPointer(viewport(window, e.button.x, e.button.y), mouseHeld_);
        return true;
    case SDL_MOUSEMOTION:
        Input::setPointer(viewport(window, e.motion.x, e.motion.y), mouseHeld_);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added pad, which is a device index; for a removed one it is an instance id. That
        // is why removal searches the open pads instead of indexing them.
        if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
            pads_.push_back(p);
            Log::info(std::string("gamepad connected: ") + (SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "unnamed"));
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
                // pollAxes() returns early once no pad is left, so the last stick and trigger
                // values would otherwise stay in force.
                Input::setAxes(0, 0, 0);
                for (Key k : {Key::StickUp, Key::StickDown, Key::StickLeft, Key::StickRight}) Input::setKey(k, false);
                break;
            }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto k = buttonFor(e.cbutton.button)) Input::setKey(*k, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default: return false;
    }
}

void InputFeeder::pollAxes() {
    if (pads_.empty()) return;
    float steer = 0, gas = 0, brake = 0, stickX = 0, stickY = 0;
    // SDL axes run from -32768 to 32767, so a full push to the left lands just below -1; the
    // clamps in setAxes' arguments take care of that.
    auto axis = [](SDL_GameController* p, SDL_GameControllerAxis a) {
        return float(SDL_GameControllerGetAxis(p, a)) / 32767.0f;
    };
    for (auto* p : pads_) {
        float s = axis(p, SDL_CONTROLLER_AXIS_LEFTX);
        // A dead zone so a resting stick does not steer.
        if (std::fabs(s) > std::fabs(steer)) steer = std::fabs(s) < 0.15f ? 0.0f : (s - std::copysign(0.15f, s)) / 0.85f;
        // The focus keys use the raw deflection, without the dead zone, and the pad pushed
        // furthest wins on each axis.
        float y = axis(p, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::fabs(s) > std::fabs(stickX)) stickX = s;
        if (std::fabs(y) > std::fabs(stickY)) stickY = y;
        gas = std::max(gas, axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        brake = std::max(brake, axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    }
    Input::setAxes(std::clamp(steer, -1.0f, 1.0f), std::clamp(gas, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f));
    // The stick as four keys for moving the focus: pushed past 0.6, let go under 0.3, so a stick
    // held over moves the focus once.
    auto push = [](Key k, float amount) {
        // Between the two limits the key keeps its state: 0.7 presses it, falling back to 0.5
        // changes nothing, and 0.2 releases it.
        if (amount > 0.6f) Input::setKey(k, true);
        else if (amount < 0.3f) Input::setKey(k, false);
    };
    // Each axis drives two opposite keys with opposite signs. SDL's vertical axis grows downwards,
    // so up is the negated value.
    push(Key::StickLeft, -stickX);
    push(Key::StickRight, stickX);
    push(Key::StickUp, -stickY);
    push(Key::StickDown, stickY);
}

// Reading clears the latch, so several presses between two calls count as one.
bool InputFeeder::takeFullscreenToggle() {
    bool t = fullscreenToggle_;
    fullscreenToggle_ = false;
    return t;
}

} // namespace engine
