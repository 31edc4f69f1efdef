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
    // In a window 1280 wide, x = 320 gives 0.25. The clamp holds a drag that leaves the window at
    // its edge, and the minimum of 1 avoids dividing by zero.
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
            if (SDL_Scancode k = SDL_GetScancodeFromName(b.name.c_str()); k != SDL_SCANCODE_UNKNOWN) keys_[k] = {b.key, b.seat};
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
    for (auto& p : pads_) SDL_GameControllerClose(p.controller);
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
            auto [key, seat] = it->second;
            Input::setKey(key, down, seat);
            if (key == Key::F11 && down) fullscreenToggle_ = true;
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
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which);
        if (!p) return true;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p));
        // SDL announces the pads found at start once more when the controller subsystem opens.
        if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& o) { return o.id == id; })) {
            SDL_GameControllerClose(p);
            return true;
        }
        int seat = Input::padSeatForNewPad();
        pads_.push_back({p, id, seat});
        Input::setPadConnected(seat, true);
        std::string name = SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "unnamed";
        Log::info("gamepad connected: " + name + (seat == kNoSeat ? ", every seat has one" : ", player " + std::to_string(seat)));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (it->id == e.cdevice.which) {
                int seat = it->seat;
                SDL_GameControllerClose(it->controller);
                pads_.erase(it);
                // Let go of everything the pad held.
                Input::setAxes(0, 0, 0, seat);
                for (const auto& [button, key] : buttons_) Input::setKey(key, false, seat);
                for (Key k : {Key::StickUp, Key::StickDown, Key::StickLeft, Key::StickRight}) Input::setKey(k, false, seat);
                Input::setPadConnected(seat, false);
                Log::info(seat == kNoSeat ? std::string("gamepad disconnected") : "gamepad of player " + std::to_string(seat) + " disconnected");
                break;
            }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto it = buttons_.find(SDL_GameControllerButton(e.cbutton.button)); it != buttons_.end())
            Input::setKey(it->second, e.type == SDL_CONTROLLERBUTTONDOWN, seatOf(e.cbutton.which));
        return true;
    default: return false;
    }
}

int InputFeeder::seatOf(SDL_JoystickID id) const {
    for (const auto& p : pads_)
        if (p.id == id) return p.seat;
    return kNoSeat;
}

void InputFeeder::pollAxes() {
    if (pads_.empty()) return;
    resolveBindings();
    for (int seat = kNoSeat; seat <= kSeats; ++seat) pollAxes(seat);
}

void InputFeeder::pollAxes(int seat) {
    float steer = 0, gas = 0, brake = 0, stickX = 0, stickY = 0;
    // The value that moves furthest from rest wins, over the seat's pads and every axis bound to the control.
    auto furthest = [](float& to, float v) {
        if (std::fabs(v) > std::fabs(to)) to = v;
    };
    bool any = false;
    for (const auto& p : pads_) {
        if (p.seat != seat) continue;
        any = true;
        for (auto [sdlAxis, what] : axes_) {
            float v = float(SDL_GameControllerGetAxis(p.controller, sdlAxis)) / 32767.0f;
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
    }
    if (!any) return;
    Input::setAxes(std::clamp(steer, -1.0f, 1.0f), std::clamp(gas, 0.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f), seat);
    // The stick as four keys for moving the focus: pushed past 0.6, let go under 0.3, so a stick
    // held over moves the focus once.
    auto push = [seat](Key k, float amount) {
        if (amount > 0.6f) Input::setKey(k, true, seat);
        else if (amount < 0.3f) Input::setKey(k, false, seat);
    };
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
