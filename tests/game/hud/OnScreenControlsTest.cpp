// The on-screen driving controls on a desktop, in a real arena level, driven through the input path:
// they fade out once the keyboard or a gamepad drives and come back on the next click; the player's
// choice of always or never holds whatever drives; hidden, they still answer their keys.
#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/hud/OnScreenControls.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

using engine::Input;
using engine::Key;

namespace {

struct OnScreenControlsInPlay : GameFixture {
    // Arena level 2 past its objective, the trucks handed their controls.
    void play(int mode) {
        engine::Prefs::setInt(game::DesktopSettings::kOnScreenControls, mode);
        game::LevelRequest::submit({game::PlayMode::Arena, 2});
        load("GamePlay");
        hud = engine::findObjectOfType<game::GamePlayHud>();
        ASSERT_NE(hud, nullptr);
        for (int i = 0; i < 600 && !hud->Objectivedialog->activeInHierarchy(); ++i) frames(1);
        ASSERT_TRUE(hud->Objectivedialog->activeInHierarchy());
        hud->CloseObjectiveDialog();
        frames(2);
        controls = hud->gameObject().getComponentInChildren<game::OnScreenControls>();
        ASSERT_NE(controls, nullptr);
        gas = hud->gameObject().findDeep("Gas")->getComponent<engine::Image>();
        shownAlpha = gas->color.a;
    }
    void key(Key k, float seconds) {
        Input::setKey(k, true);
        this->seconds(seconds);
        Input::setKey(k, false);
        frames(1);
    }
    void click() {
        Input::setPointer({0.5f, 0.5f}, true);
        frames(1);
        Input::setPointer({0.5f, 0.5f}, false);
        seconds(0.5f);
    }
    float gasAlpha() const { return gas->color.a; }

    game::GamePlayHud* hud = nullptr;
    game::OnScreenControls* controls = nullptr;
    engine::Image* gas = nullptr;
    float shownAlpha = 0.0f;
};

TEST_F(OnScreenControlsInPlay, AutoHidesThemOnceTheKeyboardDrivesAndShowsThemOnTheNextClick) {
    play(game::DesktopSettings::kAuto);
    ASSERT_GT(shownAlpha, 0.5f) << "shown at the start, for a mouse";
    auto* truck = engine::findWithTag("Player")->getComponent<vehicle::TruckController>();
    key(Key::Up, 1.0f);
    EXPECT_EQ(gasAlpha(), 0.0f) << "gone after a second of driving by keyboard";
    EXPECT_FALSE(controls->wanted());
    EXPECT_GT(truck->speed(), 1.0f) << "the keyboard drove the truck";
    // Hidden, the rear view still answers C through its button.
    ASSERT_FALSE(hud->isBackMirrorOn());
    key(Key::C, 0.1f);
    EXPECT_TRUE(hud->isBackMirrorOn()) << "C worked the hidden rear-view button";
    EXPECT_EQ(gasAlpha(), 0.0f) << "a control's own key is the keyboard too";
    click();
    EXPECT_FLOAT_EQ(gasAlpha(), shownAlpha) << "back in full after a click";
    // A gamepad drives as the keyboard does.
    Input::setAxes(0.0f, 1.0f, 0.0f);
    seconds(0.5f);
    Input::setAxes(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(gasAlpha(), 0.0f) << "gone once the gamepad's trigger drives";
    // Holding an on-screen pedal (a touch, or a script's press) shows them too.
    hud->gameObject().findDeep("Gas")->getComponent<engine::Button>()->setPressed(true);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(gasAlpha(), shownAlpha);
}

TEST_F(OnScreenControlsInPlay, AlwaysAndNeverHoldWhateverDrives) {
    play(game::DesktopSettings::kAlways);
    key(Key::Up, 1.0f);
    EXPECT_FLOAT_EQ(gasAlpha(), shownAlpha) << "always: still there after keyboard driving";
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    game::registerGameScenes();
    play(game::DesktopSettings::kNever);
    EXPECT_EQ(gasAlpha(), 0.0f) << "never: hidden from the start";
    click();
    EXPECT_EQ(gasAlpha(), 0.0f) << "never: a click does not bring them";
    auto* truck = engine::findWithTag("Player")->getComponent<vehicle::TruckController>();
    key(Key::W, 1.0f);
    EXPECT_GT(truck->speed(), 1.0f) << "the keys drive with the controls hidden";
}

} // namespace
