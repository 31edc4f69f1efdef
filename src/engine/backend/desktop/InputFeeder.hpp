#pragma once
#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// Turns SDL keyboard, mouse, touch and game-controller events into engine::Input.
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
    std::vector<SDL_GameController*> pads_;
    bool mouseHeld_ = false;
    bool fullscreenToggle_ = false;
};

} // namespace engine
