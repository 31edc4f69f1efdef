#include "engine/backend/desktop/InputFeeder.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
glm::vec2 viewport(SDL_Window* w, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    return {std::clamp(float(x) / float(std::max(1, ww)), 0.0f, 1.0f), std::clamp(float(y) / float(std::max(1, wh)), 0.0f, 1.0f)};
}
} // namespace

void InputFeeder::resolveBindings() {
    if (bindingsVersion_ == InputBindings::version()) return;
    bindingsVersion_ = InputBindings::version();
    keys_.clear();
    buttons_.clear();
    axes_.clear();
    for (const auto& b : InputBindings::all()) {
        bool known = true;
        switch (b.source) {
        case InputBinding::Source::Keyboard:
            if (SDL_Scancode k = SDL_GetScancodeFromName(b.name.c_str()); k != SDL_SCANCODE_UNKNOWN) keys_[k] = b.key;
            else known = false;
            break;
        case InputBinding::Source::PadButton:
            if (auto button = SDL_GameControllerGetButtonFromString(b.name.c_str()); button != SDL_CONTROLLER_BUTTON_INVALID)
                buttons_[button] = b.key;
            else known = false;
            break;
        case InputBinding::Source::PadAxis:
            if (auto axis = SDL_GameControllerGetAxisFromString(b.name.c_str()); axis != SDL_CONTROLLER_AXIS_INVALID)
                axes_.push_back({axis, b.axis});
            else known = false;
            break;
        }
        if (!known) Log::warning("controls: no key, button or axis is called '" + b.name + "'");
    }
}

InputFeeder::~InputFeeder() {
    for (auto* p : pads_) SDL_GameControllerClose(p);
}

bool InputFeeder::handle(const SDL_Event& e, SDL_Window* window) {
    resolveBindings();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.scancode != SDL_SCANCODE_UNKNOWN) Input::setKeyNameDown(SDL_GetScancodeName(e.key.keysym.scancode));
        if (auto it = keys_.find(e.key.keysym.scancode); it != keys_.end()) {
            Input::setKey(it->second, down);
            if (it->second == Key::F11 && down) fullscreenToggle_ = true;
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
        Input::setPointer(viewport(window, e.button.x, e.button.y), mouseHeld_);
        return true;
    case SDL_MOUSEMOTION:
        Input::setPointer(viewport(window, e.motion.x, e.motion.y), mouseHeld_);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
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
                Input::setAxes(0, 0, 0);
                for (Key k : {Key::StickUp, Key::StickDown, Key::StickLeft, Key::StickRight}) Input::setKey(k, false);
                break;
            }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto it = buttons_.find(SDL_GameControllerButton(e.cbutton.button)); it != buttons_.end())
            Input::setKey(it->second, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default: return false;
    }
}

void InputFeeder::pollAxes() {
    if (pads_.empty()) return;
    resolveBindings();
    float steer = 0, gas = 0, brake = 0, stickX = 0, stickY = 0;
    // The value that moves furthest from rest wins, over every pad and every axis bound to the control.
    auto furthest = [](float& to, float v) {
        if (std::fabs(v) > std::fabs(to)) to = v;
    };
    for (auto* p : pads_)
        for (auto [sdlAxis, what] : axes_) {
            float v = float(SDL_GameControllerGetAxis(p, sdlAxis)) / 32767.0f;
            switch (what) {
            case PadAxis::Steer:
                // A dead zone so a resting stick does not steer.
                furthest(steer, std::fabs(v) < 0.15f ? 0.0f : (v - std::copysign(0.15f, v)) / 0.85f);
                break;
            case PadAxis::Gas: gas = std::max(gas, v); break;
            case PadAxis::Brake: brake = std::max(brake, v); break;
            case PadAxis::FocusX: furthest(stickX, v); break;
            case PadAxis::FocusY: furthest(stickY, v); break;
            }
        }
    Input::setAxes(std::clamp(steer, -1.0f, 1.0f), std::clamp(gas, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f));
    // The stick as four keys for moving the focus: pushed past 0.6, let go under 0.3, so a stick
    // held over moves the focus once.
    auto push = [](Key k, float amount) {
        if (amount > 0.6f) Input::setKey(k, true);
        else if (amount < 0.3f) Input::setKey(k, false);
    };
    push(Key::StickLeft, -stickX);
    push(Key::StickRight, stickX);
    push(Key::StickUp, -stickY);
    push(Key::StickDown, stickY);
}

bool InputFeeder::takeFullscreenToggle() {
    bool t = fullscreenToggle_;
    fullscreenToggle_ = false;
    return t;
}

} // namespace engine
