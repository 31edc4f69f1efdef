// The settings corner's desktop half in a real (offscreen) window: clicks on its buttons arrive as
// window events, and the window, the renderer's preset and the mixer's voices change at once.
#include "OffscreenFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/menu/Language.hpp"
#include "engine/platform/Translation.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <set>

using namespace engine;

class DesktopSettingsWindow : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        openMenu();
    }
    void openMenu() {
        game::registerGameScenes();
        // A returning player: no privacy notice, welcome bonus or start-up advert over the menu.
        Prefs::setInt("ConsentAccepted", 1);
        Prefs::setInt(game::Constant::WelcomeBonus, 1);
        SceneManager::loadScene("MainMenu");
        SceneManager::applyPending();
        Runtime::setBackend(nullptr);
        for (int i = 0; i < 360; ++i) Runtime::step(1 / 60.0f);
        Runtime::setBackend(window_.get());
        frames(2);
        // The day's bonus greets a returning player first.
        if (auto* bonus = SceneManager::activeScene()->findByName("dailyBonusUIObject"); bonus && bonus->activeInHierarchy()) {
            Input::setKey(Key::Back, true);
            frames(1);
            Input::setKey(Key::Back, false);
            frames(2);
        }
        Log::clearCapture();
    }
    // A left click at the middle of the named button, as the window reports it.
    void click(const std::string& name) {
        GameObject* o = SceneManager::activeScene()->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        glm::vec2 at = centreOf(*o);
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x * float(w));
        e.button.y = int(at.y * float(h));
        SDL_PushEvent(&e);
        frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        frames(2);
    }
    // A key pressed and let go at place `place` on the keyboard, as the window reports it.
    void press(SDL_Scancode place) {
        for (bool down : {true, false}) {
            SDL_Event k{};
            k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            k.key.keysym.scancode = place;
            k.key.keysym.sym = SDL_GetKeyFromScancode(place);
            k.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&k);
            frames(1);
        }
    }
    // The game key that place `place` works now, seen as it goes down.
    bool works(SDL_Scancode place, Key key) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.scancode = place;
        k.key.state = SDL_PRESSED;
        SDL_PushEvent(&k);
        window_->pollEvents();
        bool down = Input::getKeyDown(key);
        k.type = SDL_KEYUP;
        k.key.state = SDL_RELEASED;
        SDL_PushEvent(&k);
        window_->pollEvents();
        Input::endFrame();
        return down;
    }
    std::string shown(const std::string& name) {
        return SceneManager::activeScene()->findByName(name)->getComponentInChildren<Text>(true)->text;
    }
    // Each voice's volume in 128ths (the sources here are centred: both ears alike).
    std::multiset<int> channelVolumes() const {
        std::multiset<int> v;
        const AudioMixer* mixer = window_->audioMixer();
        for (const AudioSource* s : AudioSystem::sources())
            if (auto heard = mixer ? mixer->heard(s) : std::nullopt) v.insert(int(std::lround(heard->left * 128.0f)));
        return v;
    }
};

TEST_F(DesktopSettingsWindow, FullScreenAndWindowSizesAreAskedOfTheWindow) {
    ASSERT_TRUE(Screen::hasWindow());
    click("SettingUp");
    ASSERT_TRUE(SceneManager::activeScene()->findByName("DesktopFullScreen")->activeInHierarchy());
    EXPECT_EQ(SceneManager::activeScene()->findByName("DesktopNoWindow"), nullptr);

    click("DesktopFullScreen");
    EXPECT_TRUE(Log::contains("window: full screen on"));
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kFullScreen), 1);

    click("DesktopFullScreen");
    EXPECT_TRUE(Log::contains("window: full screen off"));
    EXPECT_FALSE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kFullScreen), 0);

    // A size leaves full screen; the window gets it, or as much of it as the desktop has room for.
    click("DesktopFullScreen");
    for (auto& s : game::DesktopSettings::windowSizes()) {
        SCOPED_TRACE(s.label());
        Log::clearCapture();
        click("DesktopWindow" + s.label());
        EXPECT_FALSE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
        EXPECT_TRUE(Log::contains("window: " + std::to_string(w) + "x" + std::to_string(h) + " window (asked for " + s.label() + ")"));
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        EXPECT_EQ(w, std::min(s.width, usable.w));
        EXPECT_EQ(h, std::min(s.height, usable.h));
        EXPECT_EQ(Prefs::getString(game::DesktopSettings::kWindowSize), s.label());
    }
    // F11 switches full screen from the keyboard; the panel's toggle follows.
    for (bool down : {true, false}) {
        SDL_Event k{};
        k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        k.key.keysym.sym = SDLK_F11;
        k.key.keysym.scancode = SDL_SCANCODE_F11;
        k.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&k);
        frames(1);
    }
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(SceneManager::activeScene()->findByName("DesktopFullScreen")->getComponentInChildren<Text>(true)->text, "ON");
}

// In the game's own loop, the render scale row switches the window's governor on and off at once.
TEST_F(DesktopSettingsWindow, TheRenderScaleRowSwitchesTheWindowsGovernor) {
    DesktopOptions adapting;
    adapting.adaptiveScale = true;
    ASSERT_TRUE(open(adapting));
    openMenu();
    click("SettingUp");
    click("DesktopScaleFIXED");
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kAdaptiveScale, -1), 0);
    EXPECT_TRUE(Log::contains("settings: render scale FIXED"));
    EXPECT_FALSE(window_->adaptingScale());
    EXPECT_FLOAT_EQ(window_->renderScale(), QualitySettings::current().renderScale);
    click("DesktopScaleADAPTIVE");
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kAdaptiveScale, -1), 1);
    EXPECT_TRUE(window_->adaptingScale());
    // The chosen one is drawn as chosen.
    auto colour = [](const std::string& name) {
        return SceneManager::activeScene()->findByName(name)->getComponent<Image>()->color;
    };
    EXPECT_NE(colour("DesktopScaleADAPTIVE").r, colour("DesktopScaleFIXED").r);
}

TEST_F(DesktopSettingsWindow, QualityAndVolumesChangeTheRendererAndTheMixerAtOnce) {
    click("SettingUp");
    click("DesktopQualityHIGH");
    EXPECT_TRUE(QualitySettings::chosenByPlayer());
    EXPECT_EQ(QualitySettings::current().name, "High");
    click("DesktopQualityLOW");
    EXPECT_EQ(QualitySettings::current().name, "Low");

    // Without a sound card the game's own synthesized clips stay silent: a tune and an effect of ready
    // samples stand in for them, each at its full own volume.
    auto source = [](const std::string& name, AudioGroup group) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->samples.assign(size_t(clip->sampleRate), AudioClip::toPcm(0.1f));
        auto* s = SceneManager::activeScene()->createObject(name)->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->group = group;
        s->ignoreListenerPause = true;
        s->play();
        return s;
    };
    source("TestTune", AudioGroup::Music);
    source("TestEffect", AudioGroup::Effects);
    frames(2);
    auto tune = SceneManager::activeScene()->findByName("TestTune")->getComponent<AudioSource>();
    auto effect = SceneManager::activeScene()->findByName("TestEffect")->getComponent<AudioSource>();
    ASSERT_TRUE(tune->isPlaying() && effect->isPlaying());
    auto before = channelVolumes();
    EXPECT_EQ(before.count(128), 2u);
    for (int i = 0; i < 5; ++i) click("MusicVolumeDown");
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kMusicVolume), 50);
    auto after = channelVolumes();
    EXPECT_EQ(after.count(64), 1u) << "the music channel at half";
    EXPECT_EQ(after.count(128), 1u) << "the effect as it was";
    // A click on the bar sets the volume where it lands: its middle is half.
    click("EffectsVolumeDown");
    click("EffectsVolumeBar");
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kEffectsVolume), 50);
    EXPECT_EQ(channelVolumes().count(64), 2u);
    for (int i = 0; i < 5; ++i) click("EffectsVolumeDown");
    EXPECT_EQ(Prefs::getInt(game::DesktopSettings::kEffectsVolume), 0);
    after = channelVolumes();
    EXPECT_EQ(after.count(64), 1u);
    EXPECT_EQ(after.count(128), 0u) << "the effect is silent";
}

// The key list rebinds through the window: a click on a key, the next key pressed takes its place
// (and does nothing else), a key that does another thing is refused with a message, Escape gives up,
// RESET TO DEFAULTS brings the table back, and the saved keys are the ones the next start reads.
TEST_F(DesktopSettingsWindow, TheKeyListPutsAControlOnTheNextKeyPressed) {
    click("SettingUp");
    click("DesktopKeys");
    GameObject* list = SceneManager::activeScene()->findByName("KeyList");
    ASSERT_TRUE(list->activeInHierarchy());
    EXPECT_EQ(shown("Key_gas_0"), "Up arrow");
    EXPECT_EQ(shown("Key_gas_1"), "W");

    click("Key_gas_0");
    EXPECT_EQ(shown("Key_gas_0"), "PRESS A KEY");
    EXPECT_EQ(shown("KeyListMessage"), "Press a key for Gas (Escape gives up)");
    press(SDL_SCANCODE_I);
    EXPECT_EQ(shown("Key_gas_0"), "I");
    EXPECT_EQ(shown("KeyListMessage"), "Gas: I");
    EXPECT_TRUE(works(SDL_SCANCODE_I, Key::Up));
    EXPECT_FALSE(works(SDL_SCANCODE_UP, Key::Up)) << "the arrow left the control";
    EXPECT_EQ(Prefs::getString(game::KeyBindings::kPrefsKey), R"({"gas":["I","W"]})");

    // A taken key is refused, and the one it was to replace stays.
    click("Key_gas_1");
    press(SDL_SCANCODE_A);
    EXPECT_EQ(shown("KeyListMessage"), "A already does: Steer left");
    EXPECT_EQ(shown("Key_gas_1"), "W");
    EXPECT_TRUE(works(SDL_SCANCODE_W, Key::W));
    EXPECT_TRUE(works(SDL_SCANCODE_A, Key::A));
    // So is the keypad's Enter, which the list does not show.
    click("Key_gas_1");
    press(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(shown("KeyListMessage"), "Keypad Enter already does: Press the focused button");

    // Escape gives up waiting without closing the list; Tab is taken as a key, not a focus move.
    click("Key_gas_1");
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(list->activeInHierarchy());
    EXPECT_EQ(shown("Key_gas_1"), "W");
    click("Key_focus_0");
    press(SDL_SCANCODE_TAB);
    EXPECT_EQ(shown("Key_focus_0"), "Tab");

    // The next start reads the saved keys.
    ASSERT_TRUE(open());
    game::KeyBindings::install();
    EXPECT_TRUE(works(SDL_SCANCODE_UP, Key::Up)) << "a fresh run has the table's keys until the saved ones are read";
    game::DesktopSettings::applySaved(false);
    game::registerGameScenes();
    EXPECT_TRUE(works(SDL_SCANCODE_I, Key::Up));
    EXPECT_FALSE(works(SDL_SCANCODE_UP, Key::Up));
}

TEST_F(DesktopSettingsWindow, ResetToDefaultsBringsTheTablesKeysBack) {
    click("SettingUp");
    click("DesktopKeys");
    click("Key_flip_0");
    press(SDL_SCANCODE_G);
    EXPECT_TRUE(works(SDL_SCANCODE_G, Key::F));
    ASSERT_TRUE(Prefs::hasKey(game::KeyBindings::kPrefsKey));
    click("KeyListReset");
    EXPECT_EQ(shown("Key_flip_0"), "F");
    EXPECT_TRUE(works(SDL_SCANCODE_F, Key::F));
    EXPECT_FALSE(works(SDL_SCANCODE_G, Key::F));
    EXPECT_FALSE(Prefs::hasKey(game::KeyBindings::kPrefsKey)) << "nothing saved once the keys are the table's";
}

// The language row: a choice draws the texts in that language at once, is saved, and is the one the
// next start reads whatever the locale says.
TEST_F(DesktopSettingsWindow, TheLanguageRowSwitchesTheTextsAndIsReadAtTheNextStart) {
    click("SettingUp");
    EXPECT_EQ(shown("LanguageLabel"), "Language (auto)");
    click("DesktopLanguagede");
    EXPECT_EQ(Translation::language(), "de");
    EXPECT_EQ(Translation::of("SETTINGS"), "OPTIONEN");
    EXPECT_EQ(Prefs::getString(game::Language::kPrefsKey), "de");
    EXPECT_EQ(shown("LanguageLabel"), "Language") << "the label's English, drawn as Sprache";
    click("DesktopLanguagees");
    EXPECT_EQ(Translation::of("Language"), "Idioma");
    ASSERT_TRUE(open());
    EXPECT_EQ(Translation::language(), "en");
    game::DesktopSettings::applySaved(false);
    EXPECT_EQ(Translation::language(), "es");
}
