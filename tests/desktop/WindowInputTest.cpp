#include "OffscreenFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/menu/KeyList.hpp"

#include <SDL2/SDL.h>

using namespace engine;

namespace {
// A key at place `place` on the keyboard, which the layout calls `symbol` (as on a US keyboard unless given).
void pushKey(SDL_Scancode place, bool down, SDL_Keycode symbol = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = symbol == SDLK_UNKNOWN ? SDL_GetKeyFromScancode(place) : symbol;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}
} // namespace

// The window reads keys and pads through the game's table of controls, as the game runs it.
class WindowInput : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        game::KeyBindings::install();
    }
};

// Keys are read by their place on the keyboard: on an AZERTY layout the key right of Tab says A and
// the one under 1 says Z, yet they drive as W and Q's places do on a US one, and the same name comes
// through for the key list to rebind with.
TEST_F(WindowInput, KeysReachTheEngineUnderTheirGameNamesByTheirPlace) {
    struct Case {
        SDL_Scancode place;
        SDL_Keycode symbol;
        Key expected;
        const char* name;
    } cases[] = {{SDL_SCANCODE_ESCAPE, 0, Key::Back, "Escape"}, {SDL_SCANCODE_UP, 0, Key::Up, "Up"},
                 {SDL_SCANCODE_W, 0, Key::W, "W"},           {SDL_SCANCODE_A, 0, Key::A, "A"},
                 {SDL_SCANCODE_SPACE, 0, Key::Space, "Space"}, {SDL_SCANCODE_P, 0, Key::P, "P"},
                 {SDL_SCANCODE_C, 0, Key::C, "C"},           {SDL_SCANCODE_R, 0, Key::R, "R"},
                 {SDL_SCANCODE_F, 0, Key::F, "F"},           {SDL_SCANCODE_RETURN, 0, Key::Enter, "Return"},
                 {SDL_SCANCODE_KP_ENTER, 0, Key::Enter, "Keypad Enter"}, {SDL_SCANCODE_TAB, 0, Key::Tab, "Tab"},
                 {SDL_SCANCODE_F11, 0, Key::F11, "F11"},     {SDL_SCANCODE_AC_BACK, 0, Key::Back, "AC Back"},
                 {SDL_SCANCODE_DOWN, 0, Key::Down, "Down"},  {SDL_SCANCODE_LEFT, 0, Key::Left, "Left"},
                 {SDL_SCANCODE_RIGHT, 0, Key::Right, "Right"}, {SDL_SCANCODE_S, 0, Key::S, "S"},
                 {SDL_SCANCODE_D, 0, Key::D, "D"},           {SDL_SCANCODE_BACKSPACE, 0, Key::Restart, "Backspace"},
                 // AZERTY: W's place says Z, A's place says Q; Dvorak: S's place says O.
                 {SDL_SCANCODE_W, SDLK_z, Key::W, "W"},      {SDL_SCANCODE_A, SDLK_q, Key::A, "A"},
                 {SDL_SCANCODE_S, SDLK_o, Key::S, "S"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        pushKey(c.place, true, c.symbol);
        window_->pollEvents();
        EXPECT_TRUE(Input::getKeyDown(c.expected));
        EXPECT_TRUE(Input::getKey(c.expected));
        EXPECT_EQ(Input::keyNameDown(), c.name);
        Input::endFrame();
        pushKey(c.place, false, c.symbol);
        window_->pollEvents();
        EXPECT_FALSE(Input::getKey(c.expected));
        EXPECT_EQ(Input::keyNameDown(), "") << "a key going up names none";
        Input::endFrame();
    }
    // A key no control is on still names itself, and the symbol Z at a place no control reads drives nothing.
    pushKey(SDL_SCANCODE_Z, true, SDLK_w);
    window_->pollEvents();
    EXPECT_EQ(Input::keyNameDown(), "Z");
    EXPECT_FALSE(Input::getKey(Key::W));
}

TEST_F(WindowInput, MouseClicksArePointerPressesInViewportUnits) {
    int w = 0, h = 0;
    // The click is placed relative to the real window size, so the expected fractions hold at any
    // resolution: in a window 1280 wide, w / 4 is 320 and reads as 0.25. The tolerance takes up
    // what the integer division drops.
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = w / 4;
    down.button.y = h * 3 / 4;
    SDL_PushEvent(&down);
    window_->pollEvents();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_NEAR(Input::pointerPosition().x, 0.25f, 0.01f);
    EXPECT_NEAR(Input::pointerPosition().y, 0.75f, 0.01f) << "origin at the top left";
    Input::endFrame();
    // Copying the press keeps the button and position the same for the release.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    window_->pollEvents();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(WindowInput, FocusChangesAreReported) {
    // The loss comes first, so that the gain after it is a real change and not a state that
    // already held.
    for (auto [event, focused] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(event);
        SDL_PushEvent(&e);
        window_->pollEvents();
        EXPECT_EQ(Application::focused(), focused);
    }
}

TEST_F(WindowInput, ClosingTheWindowEndsThePolling) {
    // A quit event needs nothing but its type; pollEvents reports it through its return value.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window_->pollEvents());
}

TEST_F(WindowInput, TheDisplayStaysAwakeWhileTheGameAsks) {
    // The second pass shows that the request can be withdrawn. SDL's screen saver flag is the
    // inverse of staying awake, hence the comparison with SDL_FALSE.
    for (bool awake : {true, false}) {
        Screen::setNeverSleep(awake);
        window_->pollEvents();
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_FALSE, awake);
    }
}

// A gamepad attached as SDL's virtual joystick, read through the same window events as a real one.
TEST_F(WindowInput, AGamepadSteersDrivesAndPressesTheGameKeys) {
    // An offscreen window never has the focus, and SDL holds pads still for windows without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    auto settle = [this] {
        SDL_JoystickUpdate();
        Input::endFrame();
        window_->pollEvents();
    };
    settle();
    ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual pad has the standard controller layout";
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));

    struct AxisCase {
        SDL_GameControllerAxis axis;
        Sint16 value;
        float steer, gas, brake;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f, 0.0f, 0.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f, 0.0f, 0.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, 0.0f, 0.0f, 0.0f},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0.0f, 1.0f, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 0.0f, 1.0f, 1.0f},
    };
    for (auto& c : axes) {
        SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
        settle();
        EXPECT_NEAR(Input::steerAxis(), c.steer, 0.02f) << SDL_GameControllerGetStringForAxis(c.axis) << " " << c.value;
        EXPECT_NEAR(Input::gasAxis(), c.gas, 0.02f) << SDL_GameControllerGetStringForAxis(c.axis);
        EXPECT_NEAR(Input::brakeAxis(), c.brake, 0.02f) << SDL_GameControllerGetStringForAxis(c.axis);
    }

    // The stick pushed well over also moves the focus, once per push.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    settle();
    EXPECT_TRUE(Input::getKeyDown(Key::StickDown));
    settle();
    EXPECT_FALSE(Input::getKeyDown(Key::StickDown)) << "held over, it does not repeat";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    settle();
    EXPECT_FALSE(Input::getKey(Key::StickDown));

    struct ButtonCase {
        SDL_GameControllerButton button;
        Key key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, Key::Enter}, {SDL_CONTROLLER_BUTTON_B, Key::Back},
                   {SDL_CONTROLLER_BUTTON_START, Key::P},  {SDL_CONTROLLER_BUTTON_Y, Key::C},
                   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::R}, {SDL_CONTROLLER_BUTTON_LEFTSTICK, Key::F},
                   {SDL_CONTROLLER_BUTTON_X, Key::Space}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
                   {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                   {SDL_CONTROLLER_BUTTON_BACK, Key::Restart}};
    for (auto& c : buttons) {
        SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
        settle();
        EXPECT_TRUE(Input::getKeyDown(c.key)) << SDL_GameControllerGetStringForButton(c.button);
        SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
        settle();
        EXPECT_FALSE(Input::getKey(c.key)) << SDL_GameControllerGetStringForButton(c.button);
    }
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    settle();
    EXPECT_EQ(Input::gasAxis(), 0.0f) << "a pad that goes away lets go of everything";
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

// A name the window system does not know would leave its control unbound without a word at run time.
TEST_F(WindowInput, EveryBindingOfTheGamesControlsNamesAKeyButtonOrAxisTheWindowKnows) {
    for (const auto& b : game::KeyList::bindings()) {
        switch (b.source) {
        case InputBinding::Source::Keyboard: EXPECT_NE(SDL_GetScancodeFromName(b.name.c_str()), SDL_SCANCODE_UNKNOWN) << b.name; break;
        case InputBinding::Source::PadButton:
            EXPECT_NE(SDL_GameControllerGetButtonFromString(b.name.c_str()), SDL_CONTROLLER_BUTTON_INVALID) << b.name;
            break;
        case InputBinding::Source::PadAxis:
            EXPECT_NE(SDL_GameControllerGetAxisFromString(b.name.c_str()), SDL_CONTROLLER_AXIS_INVALID) << b.name;
            break;
        }
    }
}

// Player 1's keys are W/A/S/D and those around them, player 2's the arrows and those around them;
// with two players each seat hears only its own.
TEST_F(WindowInput, EachPlayersKeysReachTheirSeat) {
    Input::setPlayers(2);
    struct Case {
        SDL_Scancode place;
        Key key;
        int seat;
    } cases[] = {{SDL_SCANCODE_W, Key::W, 1},           {SDL_SCANCODE_UP, Key::Up, 2},      {SDL_SCANCODE_SPACE, Key::Space, 1},
                 {SDL_SCANCODE_RCTRL, Key::Space, 2},   {SDL_SCANCODE_F, Key::F, 1},        {SDL_SCANCODE_RSHIFT, Key::F, 2},
                 {SDL_SCANCODE_SLASH, Key::C, 2},       {SDL_SCANCODE_PERIOD, Key::R, 2},   {SDL_SCANCODE_A, Key::A, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.place));
        pushKey(c.place, true);
        window_->pollEvents();
        EXPECT_TRUE(Input::getKey(c.key, c.seat));
        EXPECT_FALSE(Input::getKey(c.key, 3 - c.seat));
        pushKey(c.place, false);
        window_->pollEvents();
        Input::endFrame();
    }
}

// Pads join as the next player: the first plugged in drives seat 1, the second seat 2, and each seat's
// stick steers its own; unplugging one says which seat lost it, and the next pad takes that seat.
TEST_F(WindowInput, GamepadsJoinAsTheNextPlayerAndLeaveTheirSeat) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Input::setPlayers(2);
    auto attach = [] {
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    };
    auto settle = [this] {
        SDL_JoystickUpdate();
        Input::endFrame();
        window_->pollEvents();
    };
    // By its place in SDL's list, which closes up behind a pad that goes.
    auto detach = [](SDL_Joystick* pad) {
        SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    };
    int first = attach();
    if (first < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    SDL_Joystick* pad1 = SDL_JoystickOpen(first);
    SDL_JoystickUpdate();
    window_->pollEvents();
    EXPECT_TRUE(Input::padJoined(1));
    EXPECT_TRUE(Input::padConnected(1));
    EXPECT_FALSE(Input::padConnected(2));
    int second = attach();
    SDL_Joystick* pad2 = SDL_JoystickOpen(second);
    ASSERT_NE(pad2, nullptr) << SDL_GetError();
    SDL_JoystickUpdate();
    Input::endFrame();
    window_->pollEvents();
    EXPECT_TRUE(Input::padJoined(2));
    EXPECT_FALSE(Input::padJoined(1));

    SDL_JoystickSetVirtualAxis(pad2, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad1, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    settle();
    EXPECT_NEAR(Input::steerAxis(2), 1.0f, 0.02f);
    EXPECT_EQ(Input::steerAxis(1), 0.0f) << "player 2's stick steers player 2 only";
    EXPECT_TRUE(Input::getKey(Key::Space, 1)) << "player 1's handbrake button";
    EXPECT_FALSE(Input::getKey(Key::Space, 2));

    detach(pad1);
    settle();
    EXPECT_EQ(Input::seatWhosePadLeft(), 1);
    EXPECT_FALSE(Input::padConnected(1));
    EXPECT_FALSE(Input::getKey(Key::Space, 1)) << "a pad that goes away lets go of its buttons";
    EXPECT_TRUE(Input::padConnected(2));
    settle();
    EXPECT_EQ(Input::seatWhosePadLeft(), kNoSeat) << "for one frame";

    SDL_Joystick* pad3 = SDL_JoystickOpen(attach());
    settle();
    EXPECT_TRUE(Input::padJoined(1)) << "the next pad takes the seat that lost its own";
    detach(pad2);
    detach(pad3);
    settle();
    EXPECT_FALSE(Input::padConnected(1) || Input::padConnected(2));
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}
