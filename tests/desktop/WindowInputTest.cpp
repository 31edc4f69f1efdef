#include "OffscreenFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "game/menu/KeyList.hpp"

#include <SDL2/SDL.h>

using namespace engine;

namespace {
void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}
} // namespace

// The window reads keys and pads through the game's table of controls, as the game runs it.
class WindowInput : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        game::KeyList::install();
    }
};

TEST_F(WindowInput, KeysReachTheEngineUnderTheirGameNames) {
    struct Case {
        SDL_Keycode key;
        Key expected;
    } cases[] = {{SDLK_ESCAPE, Key::Back}, {SDLK_UP, Key::Up},     {SDLK_w, Key::W},      {SDLK_a, Key::A},
                 {SDLK_SPACE, Key::Space}, {SDLK_p, Key::P},       {SDLK_c, Key::C},      {SDLK_r, Key::R},      {SDLK_f, Key::F},
                 {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},  {SDLK_F11, Key::F11},
                 {SDLK_AC_BACK, Key::Back}, {SDLK_DOWN, Key::Down},   {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
                 {SDLK_s, Key::S},         {SDLK_d, Key::D},        {SDLK_BACKSPACE, Key::Restart}};
    for (auto& c : cases) {
        pushKey(c.key, true);
        window_->pollEvents();
        EXPECT_TRUE(Input::getKeyDown(c.expected)) << SDL_GetKeyName(c.key);
        EXPECT_TRUE(Input::getKey(c.expected));
        Input::endFrame();
        pushKey(c.key, false);
        window_->pollEvents();
        EXPECT_FALSE(Input::getKey(c.expected)) << SDL_GetKeyName(c.key);
        Input::endFrame();
    }
}

TEST_F(WindowInput, MouseClicksArePointerPressesInViewportUnits) {
    int w = 0, h = 0;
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
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    window_->pollEvents();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(WindowInput, FocusChangesAreReported) {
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
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window_->pollEvents());
}

TEST_F(WindowInput, TheDisplayStaysAwakeWhileTheGameAsks) {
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
        case InputBinding::Source::Keyboard: EXPECT_NE(SDL_GetKeyFromName(b.name.c_str()), SDLK_UNKNOWN) << b.name; break;
        case InputBinding::Source::PadButton:
            EXPECT_NE(SDL_GameControllerGetButtonFromString(b.name.c_str()), SDL_CONTROLLER_BUTTON_INVALID) << b.name;
            break;
        case InputBinding::Source::PadAxis:
            EXPECT_NE(SDL_GameControllerGetAxisFromString(b.name.c_str()), SDL_CONTROLLER_AXIS_INVALID) << b.name;
            break;
        }
    }
}
