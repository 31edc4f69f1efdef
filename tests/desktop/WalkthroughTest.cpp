// A first start played to a level complete and back to the menu through the window's own events, once
// with the keyboard only and once with a gamepad only (SDL's virtual joystick): every dialog on the way
// must open with its answer focused, keep the focus to itself, give it back when it closes, and answer
// Back; the truck is driven with the same keys or the pad's stick and triggers.
#include "OffscreenFixture.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/TruckController.hpp"

#include <SDL2/SDL.h>

#include <limits>
#include <memory>
#include <string>

using namespace engine;

namespace {

// What the player does, whatever the device does it with.
enum class Press { Enter, Back, Tab, Up, Down, Left, Right, Flip };

// A keyboard or a gamepad, fed to the window as its events.
class Device {
public:
    virtual ~Device() = default;
    virtual void set(Press p, bool down) = 0;
    // Driving: -1..1 steer, gas and brake 0..1.
    virtual void drive(float steer, float gas, float brake) = 0;
};

class Keyboard : public Device {
public:
    void set(Press p, bool down) override { push(keyOf(p), down); }
    void drive(float steer, float gas, float brake) override {
        // Keys are all or nothing: a gentle turn is the key held on some frames and not others.
        turn_ += std::fabs(steer);
        bool turning = turn_ >= 1.0f;
        if (turning) turn_ -= 1.0f;
        hold(SDLK_RIGHT, turning && steer > 0.0f, right_);
        hold(SDLK_LEFT, turning && steer < 0.0f, left_);
        hold(SDLK_UP, gas > 0.5f, gas_);
        hold(SDLK_DOWN, brake > 0.5f, brake_);
    }

private:
    static SDL_Keycode keyOf(Press p) {
        switch (p) {
        case Press::Enter: return SDLK_RETURN;
        case Press::Back: return SDLK_ESCAPE;
        case Press::Tab: return SDLK_TAB;
        case Press::Up: return SDLK_UP;
        case Press::Down: return SDLK_DOWN;
        case Press::Left: return SDLK_LEFT;
        case Press::Right: return SDLK_RIGHT;
        case Press::Flip: return SDLK_f;
        }
        return SDLK_UNKNOWN;
    }
    static void push(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void hold(SDL_Keycode key, bool on, bool& held) {
        if (on != held) push(key, on);
        held = on;
    }
    bool right_ = false, left_ = false, gas_ = false, brake_ = false;
    float turn_ = 0.0f;
};

class Gamepad : public Device {
public:
    bool attach() {
        // An offscreen window never has the focus, and SDL holds pads still for windows without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) return false;
        pad_ = SDL_JoystickOpen(index_);
        return pad_ != nullptr;
    }
    ~Gamepad() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    void set(Press p, bool down) override { SDL_JoystickSetVirtualButton(pad_, buttonOf(p), down ? SDL_PRESSED : SDL_RELEASED); }
    void drive(float steer, float gas, float brake) override {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::clamp(steer, -1.0f, 1.0f) * 32767.0f));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Sint16(gas * 32767.0f));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Sint16(brake * 32767.0f));
    }

private:
    static SDL_GameControllerButton buttonOf(Press p) {
        switch (p) {
        case Press::Enter: return SDL_CONTROLLER_BUTTON_A;
        case Press::Back: return SDL_CONTROLLER_BUTTON_B;
        case Press::Tab: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case Press::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case Press::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case Press::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case Press::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case Press::Flip: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        }
        return SDL_CONTROLLER_BUTTON_INVALID;
    }
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

GameObject* find(const std::string& name) {
    if (auto* scene = SceneManager::activeScene())
        if (auto* o = scene->findByName(name)) return o;
    return SceneManager::persistentScene().findByName(name);
}

bool shown(const std::string& name) {
    auto* o = find(name);
    return o && o->activeInHierarchy();
}

std::string focusedName() {
    Button* b = UiFocus::focused();
    return b ? b->gameObject().name : std::string("(nothing)");
}

std::string sceneName() { return SceneManager::activeScene() ? SceneManager::activeScene()->name() : std::string(); }

class Walkthrough : public OffscreenFixture {
protected:
    void SetUp() override {
        // A small window: the walk is about what the buttons do, not about the picture, and a software
        // rasteriser's time goes by the pixel (at 640x360 the walks took more than twice as long).
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        DesktopOptions o;
        o.width = 320;
        o.height = 180;
        if (!open(o)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        // In a window the player answers the consent form and closes the adverts.
        Application::setHeadless(false);
        game::registerGameScenes();
        // The wall clock moves with the frames, as in a headless run: what waits on it (the advert
        // interval) comes at the same frame however slowly a loaded or sanitized build draws.
        engine::Clock::freezeAt(engine::Clock::unixSeconds());
    }
    void TearDown() override {
        if (device_) device_->drive(0, 0, 0);
        device_.reset();
        Application::setHeadless(true);
        OffscreenFixture::TearDown();
    }

    void step() {
        SDL_JoystickUpdate();
        frames(1);
        engine::Clock::advance(1 / 60.0);
    }
    // Runs frames until `done` holds, for at most `seconds` of game time.
    template <class F> bool until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void press(Press p) {
        device_->set(p, true);
        step();
        device_->set(p, false);
        step();
        step();
    }
    // The dialog or screen `name` comes up with `focus` focused, and `answer` answers it.
    void answer(const std::string& name, const std::string& focus, Press answer) {
        ASSERT_TRUE(until([&] { return shown(name); }, 20)) << name << " never showed (scene " << sceneName() << ")";
        EXPECT_TRUE(until([&] { return focusedName() == focus; }, 3)) << name << " opened with " << focusedName() << " focused, not " << focus;
        press(answer);
        EXPECT_TRUE(until([&] { return !shown(name); }, 2)) << name << " is still open after its answer (focus on " << focusedName() << ")";
    }
    // Tabs (the pad's right shoulder) through what is in reach until `target` has the focus, as a
    // player looks for a button; whatever the layout, every button must be reachable this way.
    void moveTo(const std::string& target) {
        for (int i = 0; i < 40 && focusedName() != target; ++i) press(Press::Tab);
        ASSERT_EQ(focusedName(), target);
    }

    // Drives the player's truck at the nearest opponent that is left until the level ends.
    void playToTheEnd(float seconds) {
        float stuckFor = 0, reverseFor = 0, tippedFor = 0;
        for (int i = 0; i < int(seconds * 60.0f) && !shown("LevelComplete") && !shown("LevelFail") && !shown("reviveDialogue"); ++i) {
            GameObject* truck = findWithTag("Player");
            auto* controller = truck ? truck->getComponent<vehicle::TruckController>() : nullptr;
            GameObject* target = nullptr;
            float best = std::numeric_limits<float>::max();
            for (auto* o : findAllWithTag("Enemy")) {
                auto* health = o->getComponent<game::HealthScript>();
                if (!health || !health->isActiveAndEnabled()) continue;
                float d = glm::length(o->transform.position() - (truck ? truck->transform.position() : glm::vec3(0)));
                if (d < best) best = d, target = o;
            }
            if (!controller || !controller->canControl || !target) {
                device_->drive(0, 0, 0);
                step();
                continue;
            }
            glm::vec3 local = glm::inverse(truck->transform.rotation()) * (target->transform.position() - truck->transform.position());
            float steer = local.z < 0 ? (local.x >= 0 ? 1.0f : -1.0f) : std::clamp(local.x / std::max(1.0f, glm::length(local)) * 3.0f, -1.0f, 1.0f);
            tippedFor = controller->needsRighting() ? tippedFor + 1 / 60.0f : 0;
            if (tippedFor > 1.0f) {
                press(Press::Flip);
                tippedFor = 0;
            }
            stuckFor = std::abs(controller->speed()) < 1.5f ? stuckFor + 1 / 60.0f : 0;
            if (stuckFor > 1.5f) reverseFor = 1.0f, stuckFor = 0;
            if (reverseFor > 0) {
                reverseFor -= 1 / 60.0f;
                device_->drive(-steer, 0, 1);
            } else {
                device_->drive(steer, 1, 0);
            }
            step();
        }
        device_->drive(0, 0, 0);
        step();
    }

    // The walk itself, the same with either device.
    void walk() {
        SceneManager::loadScene(0);
        SceneManager::applyPending();
        // The ad network's consent form: Accept first; Back is "not now".
        answer("ConsentForm", "Accept", Press::Back);
        // The start-up advert: its Close has the focus, the advertiser's picture does not.
        if (until([] { return shown("TestAdvert") || sceneName() == "MainMenu"; }, 20) && shown("TestAdvert"))
            answer("TestAdvert", "TestAdvertClose", Press::Enter);
        ASSERT_TRUE(until([] { return sceneName() == "MainMenu"; }, 20)) << sceneName();
        if (until([] { return shown("TestAdvert"); }, 2)) answer("TestAdvert", "TestAdvertClose", Press::Back);
        // The privacy notice opens on its answer, never on the policy link.
        answer("consentDailouge", "Yes", Press::Enter);
        EXPECT_EQ(Prefs::getInt("ConsentAccepted", 0), 1);
        answer("WelcomeBonus", "WelcomeBonusCollect", Press::Enter);
        EXPECT_EQ(Prefs::getInt(game::Constant::WelcomeBonus, 0), 1);
        answer("dailyBonusUIObject", "Bonus0", Press::Enter);
        int coins = Prefs::getInt("Coins", 0);
        EXPECT_GT(coins, 1000) << "the welcome bonus and the first day's";

        // The settings corner: its volume bar steps from left and right, Enter leaves it alone, and Back
        // closes the corner with the focus back on the gear.
        ASSERT_TRUE(until([] { return focusedName() == "PlayBtn"; }, 5)) << focusedName();
        moveTo("SettingUp");
        press(Press::Enter);
        ASSERT_TRUE(until([] { return shown("SettingDown") && focusedName() == "CornerSound"; }, 3)) << focusedName();
        moveTo("MusicVolumeBar");
        const char* music = game::DesktopSettings::kMusicVolume;
        int volume = Prefs::getInt(music, 100);
        press(Press::Left);
        press(Press::Left);
        EXPECT_EQ(Prefs::getInt(music, 100), volume - 2 * game::DesktopSettings::kVolumeStep);
        press(Press::Right);
        press(Press::Enter);
        EXPECT_EQ(Prefs::getInt(music, 100), volume - game::DesktopSettings::kVolumeStep) << "Enter leaves the bar where it is";
        EXPECT_EQ(focusedName(), "MusicVolumeBar");
        press(Press::Back);
        ASSERT_FALSE(shown("SettingDown"));
        EXPECT_EQ(focusedName(), "SettingUp");

        // Play, both garages and the arena card, each opening on the button that goes on.
        for (auto [screen, go] : {std::pair{"menuCanvas", "PlayBtn"}, {"CarSelectionCanvas", "goButton"},
                                  {"CharSelectionCanvas", "goButton"}, {"ModsSelectionScreen", "ArenaModCard"}}) {
            if (std::string(go) == "PlayBtn") moveTo("PlayBtn");
        ASSERT_TRUE(until([&] { return shown(screen) && focusedName() == go; }, 5)) << screen << ": " << focusedName();
            press(Press::Enter);
        }
        ASSERT_TRUE(until([] { return shown("EpisodeArenaMod") && focusedName() == "Episode1"; }, 5)) << focusedName();
        // The unlock dialog over the episode cards keeps the focus, Back closes it and gives the focus back.
        moveTo("UnlockLevelWatchVideoButton");
        press(Press::Enter);
        ASSERT_TRUE(until([] { return shown("UnlockDialog"); }, 2));
        for (int i = 0; i < 3; ++i) {
            press(Press::Tab);
            Button* b = UiFocus::focused();
            ASSERT_TRUE(b && find("UnlockDialog")->findDeep(b->gameObject().name)) << "Tab left the dialog for " << focusedName();
        }
        press(Press::Back);
        ASSERT_FALSE(shown("UnlockDialog"));
        EXPECT_FALSE(shown("EpisodeLevel1") || shown("EpisodeLevel2") || shown("EpisodeLevel3")) << "a card behind the dialog was pressed";
        EXPECT_EQ(focusedName(), "UnlockLevelWatchVideoButton") << "the focus goes back to the opener";
        moveTo("Episode1");
        press(Press::Enter);
        ASSERT_TRUE(until([] { return shown("EpisodeLevel1") && focusedName() == "Level1"; }, 5)) << focusedName();
        press(Press::Enter);
        ASSERT_TRUE(until([] { return sceneName() == "GamePlay"; }, 30)) << sceneName();

        // The opening film's SKIP, then the objective's PLAY.
        answer("SkipCutScene", "SkipCutScene", Press::Enter);
        startLevel();
        // A first try that ends in a wreck (the test's stand-in for a lost fight; a first try has no
        // revive offer): the failed dialog opens on RESTART.
        ASSERT_TRUE(until([] { return findWithTag("Player") != nullptr; }, 5));
        findWithTag("Player")->getComponent<game::HealthScript>()->Damage(1.0e6f);
        ASSERT_TRUE(until([] { return shown("LevelFail"); }, 10));
        answer("LevelFail", "OnRestartPressed", Press::Enter);
        ASSERT_TRUE(until([] { return sceneName() == "GamePlay" && (shown("Objectivedialog") || shown("SkipCutScene")); }, 30)) << sceneName();
        if (shown("SkipCutScene")) answer("SkipCutScene", "SkipCutScene", Press::Enter);
        startLevel();

        playToTheEnd(150);
        // A win brings the interstitial first once its interval has passed since the start-up one.
        if (until([] { return shown("TestAdvert") || shown("LevelComplete"); }, 10) && shown("TestAdvert"))
            answer("TestAdvert", "TestAdvertClose", Press::Enter);
        ASSERT_TRUE(until([] { return shown("LevelComplete"); }, 10)) << "the level was not won";
        ASSERT_TRUE(until([] { return focusedName() == "next"; }, 5)) << focusedName();
        EXPECT_EQ(Prefs::getInt(game::Constant::level, 0), 2) << "the next level is open";
        EXPECT_GT(Prefs::getInt("Coins", 0), coins) << "the level's coins are saved";
        // Back is HOME.
        press(Press::Back);
        ASSERT_TRUE(until([] { return sceneName() == "MainMenu"; }, 30)) << "Back on level complete did not go home: " << sceneName();
        EXPECT_EQ(Prefs::getInt(game::Constant::level, 0), 2);
    }

    // The objective opens on PLAY (or the story's OK), which starts the level.
    void startLevel() {
        ASSERT_TRUE(until([] { return shown("Objectivedialog"); }, 5));
        ASSERT_TRUE(until([] { return focusedName() == "CloseObjectiveDialog" || focusedName() == "Ok"; }, 3)) << focusedName();
        press(Press::Enter);
        ASSERT_FALSE(shown("Objectivedialog"));
    }

    std::unique_ptr<Device> device_;
};

} // namespace

TEST_F(Walkthrough, AFirstStartToALevelCompleteAndHomeWithTheKeyboardOnly) {
    device_ = std::make_unique<Keyboard>();
    walk();
}

TEST_F(Walkthrough, AFirstStartToALevelCompleteAndHomeWithAGamepadOnly) {
    auto pad = std::make_unique<Gamepad>();
    if (!pad->attach()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    device_ = std::move(pad);
    step();
    walk();
}
