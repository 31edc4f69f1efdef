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

// Who a key, button or axis belongs to: seat 1 or 2 is a player at the keyboard or a gamepad,
// kNoSeat a key of nobody's (Escape, Tab, Enter).
constexpr int kNoSeat = 0;
constexpr int kSeats = 2;

// What the players do this frame, fed by the backend (window events or script commands). Keys and
// axes are fed per seat; a read without a seat takes every seat's. With one player (the default),
// the seat-1 reads take every seat's too, so both halves of the keyboard and every gamepad drive.
// One for the program: there is one keyboard, one pointer and one set of gamepads to read.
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

    // Gamepad axes: steer -1..1, gas and brake 0..1; over every pad, the one furthest from rest.
    static float steerAxis();
    static float gasAxis();
    static float brakeAxis();

    // How many play at once (1 or 2); a match for two sets 2 and its end 1.
    static void setPlayers(int players);
    static int players();
    // Seat `seat`'s keys and pad (every seat's while one plays).
    static bool getKey(Key k, int seat);
    static bool getKeyDown(Key k, int seat);
    static float steerAxis(int seat);
    static float gasAxis(int seat);
    static float brakeAxis(int seat);

    // Gamepads: the seat each connected one drives (a pad plugged in takes the first seat without
    // one; kNoSeat once every seat has one). The edges hold for the frame the pad came or went.
    static bool padConnected(int seat);
    static bool padJoined(int seat);
    static bool padLeft(int seat);
    // The seat a pad left this frame, else kNoSeat.
    static int seatWhosePadLeft();

    // Feeding.
    static void setKey(Key k, bool down, int seat = kNoSeat);
    static void setPointer(glm::vec2 viewportPos, bool held);
    static void setAxes(float steer, float gas, float brake, int seat = kNoSeat);
    static void setKeyNameDown(std::string name);
    // A pad came or went at `seat` (the seat the backend gave it from padSeatForNewPad()).
    static void setPadConnected(int seat, bool connected);
    // The seat a newly connected pad should drive.
    static int padSeatForNewPad();
    // Takes this frame's press and release of `k` away from everything that reads keys after the call.
    static void claim(Key k);
    // Clears this frame's edges (called by the runtime after the frame).
    static void endFrame();
    static void reset();
};

} // namespace engine
