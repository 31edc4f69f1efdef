#pragma once
#include "engine/input/Input.hpp"
#include "engine/input/InputBindings.hpp"

#include <SDL2/SDL.h>

#include <map>
#include <utility>
#include <vector>

namespace engine {

// Turns SDL keyboard, mouse, touch and game-controller events into engine::Input, through the game's
// bindings (engine::InputBindings).
class InputFeeder {
public:
    InputFeeder() = default;
    InputFeeder(const InputFeeder&) = delete;
    InputFeeder& operator=(const InputFeeder&) = delete;
    ~InputFeeder();

    // Returns true when the event was an input event.
    bool handle(const SDL_Event& e, SDL_Window* window);
    // Reads the controllers' sticks and triggers (once per frame, after the events).
    void pollAxes();
    // F11 went down since the last call.
    bool takeFullscreenToggle();

private:
    // Looks the bindings' names up again when the game has handed over new ones.
    void resolveBindings();
    void pollAxes(int seat);
    int seatOf(SDL_JoystickID id) const;

    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int seat = kNoSeat;
    };
    std::vector<Pad> pads_;
    int bindingsVersion_ = -1;
    // Keys by their place on the keyboard, so W/A/S/D sit together on AZERTY and Dvorak layouts too,
    // each with the seat it drives for.
    std::map<SDL_Scancode, std::pair<Key, int>> keys_;
    std::map<SDL_GameControllerButton, Key> buttons_;
    std::vector<std::pair<SDL_GameControllerAxis, PadAxis>> axes_;
    bool mouseHeld_ = false;
    bool fullscreenToggle_ = false;
};

} // namespace engine
