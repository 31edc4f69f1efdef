#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {

enum class Key {
    Back, Up, Down, Left, Right, W, A, S, D, Space, P, C, R, F, Enter, F11, Tab,
    // Starts a stunt course over (Backspace, the gamepad's Back).
    Restart,
    // The gamepad's stick pushed well over to one side: moves the focus in menus, never drives.
    StickUp, StickDown, StickLeft, StickRight,
    Count
};

// What the player does this frame, fed by the backend (window events or script commands).
class Input {
public:
    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    static bool backKeyDown() { return getKeyDown(Key::Back); }
    static bool anyKeyDown();
    // The keyboard key that went down this frame, bound or not, by the window system's name for its
    // place on the keyboard ("W", "Left", "Keypad 5"); empty when none did. What the key list rebinds with.
    static const std::string& keyNameDown();

    // Pointer in viewport coordinates, 0..1, origin top left.
    static glm::vec2 pointerPosition();
    static bool pointerHeld();
    static bool pointerDown();
    static bool pointerUp();

    // Gamepad axes: steer -1..1, gas and brake 0..1.
    static float steerAxis();
    static float gasAxis();
    static float brakeAxis();

    // Feeding.
    static void setKey(Key k, bool down);
    static void setPointer(glm::vec2 viewportPos, bool held);
    static void setAxes(float steer, float gas, float brake);
    static void setKeyNameDown(std::string name);
    // Takes this frame's press and release of `k` away from everything that reads keys after the call.
    static void claim(Key k);
    // Clears this frame's edges (called by the runtime after the frame).
    static void endFrame();
    static void reset();
};

} // namespace engine
