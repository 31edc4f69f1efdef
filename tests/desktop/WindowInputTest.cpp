#include "OffscreenFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"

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

using WindowInput = OffscreenFixture;

TEST_F(WindowInput, KeysReachTheEngineUnderTheirGameNames) {
    struct Case {
        SDL_Keycode key;
        Key expected;
    } cases[] = {{SDLK_ESCAPE, Key::Back}, {SDLK_UP, Key::Up},     {SDLK_w, Key::W},      {SDLK_a, Key::A},
                 {SDLK_SPACE, Key::Space}, {SDLK_p, Key::P},       {SDLK_c, Key::C},      {SDLK_r, Key::R},      {SDLK_f, Key::F},
                 {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab}};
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
