// A level in a window pauses when the window goes to the background, through the window's own events.
#include "OffscreenFixture.hpp"
#include "../game/ReturningPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <SDL2/SDL.h>

#include <vector>

using namespace engine;

namespace {

void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(event);
    SDL_PushEvent(&e);
}

bool shown(GameObject* o) { return o && o->activeInHierarchy(); }

class BackgroundPause : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        game::registerGameScenes();
        game::testing::saveAReturningPlayer();
    }
    // Arena level 2 to its play, the objective closed; drawn without the window to go fast.
    game::GamePlayHud& playLevel() {
        game::LevelRequest::submit({game::PlayMode::Arena, 2});
        SceneManager::loadScene("GamePlay");
        SceneManager::applyPending();
        Runtime::setBackend(nullptr);
        auto objectiveUp = [] { return engine::findObjectOfType<game::GamePlayHud>() && shown(engine::findObjectOfType<game::GamePlayHud>()->Objectivedialog); };
        for (int i = 0; i < 60 * 40 && !objectiveUp(); ++i) Runtime::step(1 / 60.0f);
        Runtime::setBackend(window_.get());
        EXPECT_TRUE(objectiveUp());
        engine::findObjectOfType<game::GamePlayHud>()->CloseObjectiveDialog();
        frames(3);
        return *engine::findObjectOfType<game::GamePlayHud>();
    }
};

// Focus lost or the window minimised: the level pauses under the pause dialog, and coming back
// leaves it paused for the player to resume; a paused level or the objective dialog is left as it is.
TEST_F(BackgroundPause, ALevelPausesWhenTheWindowLosesTheFocusOrIsMinimised) {
    auto& hud = playLevel();
    ASSERT_FALSE(shown(hud.PauseDialog));
    ASSERT_EQ(Time::timeScale(), 1.0f);

    struct Case {
        SDL_WindowEventID away, back;
        const char* logged;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, "level paused: the window lost the focus"},
                          {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "level paused: the window was minimised or hidden"}};
    for (const auto& c : cases) {
        Log::clearCapture();
        pushWindowEvent(c.away);
        frames(2);
        EXPECT_TRUE(shown(hud.PauseDialog)) << c.logged;
        EXPECT_LT(Time::timeScale(), 0.001f) << c.logged;
        EXPECT_TRUE(Log::contains(c.logged));
        EXPECT_FALSE(Log::contains("Pause_GamPlay")) << "nobody pressed pause";
        pushWindowEvent(c.back);
        frames(2);
        EXPECT_TRUE(shown(hud.PauseDialog)) << "still paused once back";
        EXPECT_LT(Time::timeScale(), 0.001f);
        hud.OnResumePressed();
        frames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(shown(hud.PauseDialog));
    }
}

// A gamepad unplugged in play pauses the level the same way, saying whose it was; one plugged in
// joins as the next player without pausing anything.
TEST_F(BackgroundPause, AGamepadUnpluggedInPlayPausesTheLevelSayingWhose) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto& hud = playLevel();
    auto attach = [] {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        return index < 0 ? nullptr : SDL_JoystickOpen(index);
    };
    auto detach = [](SDL_Joystick* pad) {
        SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    };
    struct Case {
        int players;
        const char* says;
    } cases[] = {{1, "The gamepad was unplugged"}, {2, "Player 2's gamepad was unplugged"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Input::setPlayers(c.players);
        std::vector<SDL_Joystick*> pads;
        for (int i = 0; i < c.players; ++i) pads.push_back(attach());
        if (!pads.back()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        frames(2);
        EXPECT_TRUE(Input::padConnected(c.players)) << "the last pad plugged in drives player " << c.players;
        EXPECT_FALSE(shown(hud.PauseDialog)) << "a pad joining pauses nothing";
        Log::clearCapture();
        detach(pads.back());
        pads.pop_back();
        frames(2);
        EXPECT_TRUE(shown(hud.PauseDialog));
        EXPECT_LT(Time::timeScale(), 0.001f);
        ASSERT_TRUE(shown(&hud.PauseReason->gameObject()));
        EXPECT_EQ(hud.PauseReason->text, c.says);
        EXPECT_TRUE(Log::contains("level paused: gamepad of player " + std::to_string(c.players) + " unplugged"));
        hud.OnResumePressed();
        frames(2);
        EXPECT_FALSE(shown(&hud.PauseReason->gameObject())) << "resuming takes the message away";
        for (auto* pad : pads) detach(pad);
        frames(2);
    }
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(BackgroundPause, TheObjectiveDialogIsNotTurnedIntoAPause) {
    game::LevelRequest::submit({game::PlayMode::Arena, 2});
    SceneManager::loadScene("GamePlay");
    SceneManager::applyPending();
    frames(3);
    auto* hud = engine::findObjectOfType<game::GamePlayHud>();
    ASSERT_NE(hud, nullptr);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    EXPECT_FALSE(shown(hud->PauseDialog));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(1);
}

// The frame cap is saved with the other desktop settings and reaches the window: vsync by default,
// a number caps the main loop at it, OFF caps nothing. The render scale's governor aims at the cap's
// rate, or at the display's under vsync and OFF.
TEST_F(BackgroundPause, TheFrameCapIsSavedAndSetsTheMainLoopsLimitAndTheGovernorsGoal) {
    Screen::setRestFrameLimit(0);
    EXPECT_EQ(game::DesktopSettings::frameCap(), game::DesktopSettings::kVsyncCap);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayMode(SDL_GL_GetCurrentWindow(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    struct Case {
        int cap;
        const char* name;
        int limit;
        int goal;
    };
    const Case cases[] = {{1, "30", 30, 30}, {2, "60", 60, 60}, {3, "120", 120, 120}, {4, "OFF", 0, display}};
    for (const auto& c : cases) {
        game::DesktopSettings::setFrameCap(c.cap);
        frames(1);
        EXPECT_STREQ(game::DesktopSettings::frameCapName(c.cap), c.name);
        EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kFrameCap), c.cap);
        EXPECT_EQ(Screen::frameLimit(), c.limit) << c.name;
        EXPECT_NEAR(window_->governorGoalFps(), c.goal, 1e-6) << c.name;
    }
    Screen::setFrameCap(Screen::kVsync);
    game::DesktopSettings::applySaved(true);
    EXPECT_EQ(Screen::frameCap(), Screen::kUnlimited) << "the saved cap applies at start";

    // Outside a level, once no input has come for a while, the rest rate holds until the next key.
    frames(Screen::kRestAfterFrames + 1);
    EXPECT_EQ(Screen::frameLimit(), game::DesktopSettings::kRestFps) << "at rest";
    EXPECT_NEAR(window_->governorGoalFps(), display, 1e-6) << "the menus' rest rate is no goal for the picture";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&key);
    frames(1);
    EXPECT_EQ(Screen::frameLimit(), 0) << "a key brings the full rate back";
    Screen::setRestFrameLimit(0);
    game::DesktopSettings::setFrameCap(0);
    EXPECT_EQ(Screen::frameCap(), Screen::kVsync);
}

} // namespace
