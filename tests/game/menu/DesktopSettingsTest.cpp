#include "engine/Runtime.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/menu/KeyList.hpp"
#include "game/shell/QualityHandler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

using game::DesktopSettings;
using engine::AudioGroup;
using engine::AudioSystem;

namespace {

class DesktopSettingsTest : public ::testing::Test {
protected:
    // restart() leaves the prefs alone, so they are deleted separately; a test then starts with
    // neither engine state nor saves.
    void SetUp() override { restart(); engine::Prefs::deleteAll(); }
    void TearDown() override {
        engine::Screen::reportWindow(false, false);
        engine::Prefs::deleteAll();
        engine::Runtime::reset();
    }
    // A new run on the same saves: the engine forgets, the prefs stay.
    static void restart() {
        engine::Runtime::reset();
        engine::Screen::reportWindow(false, false);
    }
};

TEST_F(DesktopSettingsTest, ThePlayersChoicesSurviveARestartAndOutrankTheAutomaticQuality) {
    // The panel's index and the engine's level are offset by one: choice 0 comes back below as
    // level 1, named "Low".
    DesktopSettings::setQuality(0);
    // Volumes are whole percentages here and in the prefs, but fractions in AudioSystem, so 40 is
    // read back as 0.4.
    DesktopSettings::setVolume(AudioGroup::Music, 40);
    DesktopSettings::setVolume(AudioGroup::Effects, 130);
    EXPECT_EQ(engine::Prefs::getInt(DesktopSettings::kEffectsVolume), 100) << "clamped to full";
    restart();
    EXPECT_FALSE(engine::QualitySettings::chosenByPlayer());
    // Full volume right after the restart proves that the 0.4 seen later comes from applySaved and
    // not from the earlier setter.
    EXPECT_EQ(AudioSystem::groupVolume(AudioGroup::Music), 1.0f);
    DesktopSettings::applySaved(false);
    EXPECT_TRUE(engine::QualitySettings::chosenByPlayer());
    EXPECT_EQ(engine::QualitySettings::level(), 1);
    EXPECT_EQ(engine::QualitySettings::current().name, "Low");
    EXPECT_FLOAT_EQ(AudioSystem::groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioSystem::groupVolume(AudioGroup::Effects), 1.0f);
    // The game's own pick by memory leaves the player's alone.
    game::QualityHandler handler;
    handler.callMethod();
    EXPECT_EQ(engine::QualitySettings::level(), 1);
}

TEST_F(DesktopSettingsTest, SavedValuesThePanelCouldNotHaveWrittenAreLeftOut) {
    struct Case {
        const char* key;
        int value;
    } cases[] = {{DesktopSettings::kQuality, 3}, {DesktopSettings::kQuality, -1}, {DesktopSettings::kMusicVolume, 101},
                 {DesktopSettings::kEffectsVolume, -5}, {DesktopSettings::kFullScreen, 2},
                 {DesktopSettings::kAdaptiveScale, 2}};
    for (auto& c : cases) {
        restart();
        engine::Prefs::deleteAll();
        engine::Log::clearCapture();
        engine::Prefs::setInt(c.key, c.value);
        engine::Screen::reportWindow(true, false);
        DesktopSettings::applySaved(false);
        EXPECT_TRUE(engine::Log::contains(std::string("settings: saved ") + c.key)) << c.key << " " << c.value;
        EXPECT_FALSE(engine::QualitySettings::chosenByPlayer()) << c.key << " " << c.value;
        EXPECT_FALSE(engine::QualitySettings::adaptiveScale()) << "no software rasteriser reported, nothing chosen";
        EXPECT_EQ(AudioSystem::groupVolume(AudioGroup::Music), 1.0f);
        EXPECT_EQ(AudioSystem::groupVolume(AudioGroup::Effects), 1.0f);
        EXPECT_FALSE(engine::Screen::takeWindowRequest()) << c.key << " " << c.value;
    }
    restart();
    engine::Prefs::setString(DesktopSettings::kWindowSize, "99x99");
    engine::Screen::reportWindow(true, false);
    DesktopSettings::applySaved(false);
    EXPECT_FALSE(engine::Screen::takeWindowRequest());
}

TEST_F(DesktopSettingsTest, TheSavedWindowIsAskedOfAWindowUnlessTheCommandLineChoseOne) {
    DesktopSettings::setWindowSize(1);
    EXPECT_EQ(engine::Prefs::getString(DesktopSettings::kWindowSize), "1600x900");
    restart();
    DesktopSettings::applySaved(false);
    EXPECT_FALSE(engine::Screen::takeWindowRequest()) << "headless: no window to ask";

    restart();
    engine::Screen::reportWindow(true, false);
    DesktopSettings::applySaved(true);
    EXPECT_FALSE(engine::Screen::takeWindowRequest()) << "--window or --fullscreen wins";

    // Same run, same window and same save as the step before; only the argument changes, so it
    // alone decides whether the saved size is asked for.
    DesktopSettings::applySaved(false);
    auto r = engine::Screen::takeWindowRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 1600);
    EXPECT_EQ(r->height, 900);

    DesktopSettings::setFullScreen(true);
    (void)engine::Screen::takeWindowRequest();
    restart();
    engine::Screen::reportWindow(true, false);
    DesktopSettings::applySaved(false);
    r = engine::Screen::takeWindowRequest();
    ASSERT_TRUE(r);
    // The field is optional, so comparing with an optional true also fails when the request leaves
    // full screen unset.
    EXPECT_EQ(r->fullScreen, std::optional<bool>(true));
}

// Saved keys are read at start; a saved value the key list could not have written is left out whole,
// with a line saying why, and the table's keys drive.
TEST_F(DesktopSettingsTest, SavedKeysAreReadAtStartAndBadOnesLeftOut) {
    using game::KeyBindings;
    const size_t gas = 2, steerLeft = 0;
    ASSERT_EQ(game::KeyList::controls()[gas].id, "gas");
    EXPECT_EQ(KeyBindings::rebind(gas, 0, "I"), "");
    EXPECT_EQ(KeyBindings::rebind(steerLeft, 1, "W"), "W already does: Gas") << "refused while Gas has it";
    restart();
    EXPECT_EQ(KeyBindings::keys(gas), (std::vector<std::string>{"Up", "W"}));
    DesktopSettings::applySaved(false);
    EXPECT_EQ(KeyBindings::keys(gas), (std::vector<std::string>{"I", "W"}));
    // A key list saved before player 2 had keys of their own still reads, player 2's key the table's.
    const size_t handbrake = 4;
    ASSERT_EQ(game::KeyList::controls()[handbrake].id, "handbrake");
    restart();
    engine::Prefs::setString(KeyBindings::kPrefsKey, R"({"handbrake":["B"]})");
    DesktopSettings::applySaved(false);
    EXPECT_EQ(KeyBindings::keys(handbrake), (std::vector<std::string>{"B", "Right Ctrl"}));
    struct Case {
        const char* saved;
        const char* why;
    } cases[] = {
        {"gas=I", "is not a JSON object"},
        {R"({"nitro":["N"]})", "names no control 'nitro'"},
        {R"({"gas":["I"]})", "has the wrong number of keys for 'gas'"},
        {R"({"handbrake":[]})", "has the wrong number of keys for 'handbrake'"},
        {R"({"gas":["I",7]})", "has a key for 'gas' that is not a key name"},
        {R"({"gas":["I","A"]})", "puts A on two controls"},
        {R"({"gas":["I","Keypad Enter"]})", "puts Keypad Enter on two controls"},
    };
    for (const auto& c : cases) {
        restart();
        engine::Prefs::setString(KeyBindings::kPrefsKey, c.saved);
        engine::Log::clearCapture();
        DesktopSettings::applySaved(false);
        EXPECT_TRUE(engine::Log::contains(std::string("settings: saved DesktopKeys ") + c.why)) << c.saved;
        EXPECT_EQ(KeyBindings::keys(gas), (std::vector<std::string>{"Up", "W"})) << c.saved;
        EXPECT_FALSE(KeyBindings::changed());
    }
}

// The README's controls table is the one the settings panel's key list and the window's bindings come
// from (`make readme-controls` writes it).
TEST(KeyListTest, TheReadmesControlsTableIsTheGamesTable) {
    std::ifstream in(std::string(BRAKESTORM_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::string table, line;
    bool inControls = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inControls = line == "## Controls";
        if (inControls && line.rfind("|", 0) == 0) table += line + "\n";
    }
    EXPECT_EQ(table, game::KeyList::markdownTable()) << "run make readme-controls";
}

// Every control the game reads from a key has a key and a gamepad button bound to it, Flip included,
// and each keyboard key and pad button does one thing only.
TEST(KeyListTest, EveryGameKeyIsBoundOnTheKeyboardAndThePadOnce) {
    using engine::InputBinding;
    using engine::Key;
    std::vector<std::string> keyboard, pad;
    std::set<Key> onKeyboard, onPad;
    for (const auto& b : game::KeyList::bindings()) {
        if (b.source == InputBinding::Source::PadAxis) continue;
        auto& names = b.source == InputBinding::Source::Keyboard ? keyboard : pad;
        EXPECT_EQ(std::count(names.begin(), names.end(), b.name), 0) << b.name << " is bound twice";
        names.push_back(b.name);
        (b.source == InputBinding::Source::Keyboard ? onKeyboard : onPad).insert(b.key);
    }
    for (Key k : {Key::Back, Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::P, Key::C, Key::R, Key::F, Key::Enter, Key::Tab}) {
        EXPECT_TRUE(onKeyboard.count(k)) << int(k);
        EXPECT_TRUE(onPad.count(k)) << int(k);
    }
    const auto& rows = game::KeyList::rows();
    auto flip = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.action.rfind("Flip", 0) == 0; });
    ASSERT_NE(flip, rows.end());
    EXPECT_EQ(flip->player1, "F");
    EXPECT_EQ(flip->player2, "Right Shift");
    EXPECT_EQ(flip->gamepad, "left-stick click");
}

} // namespace
