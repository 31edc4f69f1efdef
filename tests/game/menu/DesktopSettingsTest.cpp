/*
 * Tests that player settings stored through DesktopSettings come back when applySaved runs in a
 * new run, and that the key list matches the README. The setters write to the prefs, restart()
 * wipes the engine state but keeps those prefs, and applySaved then carries them into the quality,
 * audio and window state, which the tests read back. Engine state and prefs are shared by the
 * whole process, so the fixture clears both around each of its tests. The key list test stands
 * apart: it parses a Markdown table and compares it with KeyList::rows().
 */
#include "engine/Runtime.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/KeyList.hpp"
#include "game/shell/QualityHandler.hpp"

#include <gtest/gtest.h>

#include <fstream>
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
                 {DesktopSettings::kEffectsVolume, -5}, {DesktopSettings::kFullScreen, 2}};
    // Out-of-range saves are dropped, not clamped: setVolume turns 130 into 100, but a saved 101
    // leaves the group at its default of 1.0. A rejected value also has to leave a log line naming
    // its key.
    for (auto& c : cases) {
        restart();
        engine::Prefs::deleteAll();
        // The capture is emptied for each case, because kQuality and kEffectsVolume-style messages
        // of an earlier case could otherwise satisfy the check; kQuality is indeed tried twice.
        engine::Log::clearCapture();
        engine::Prefs::setInt(c.key, c.value);
        // A window has to be reported, since without one no request is made whatever was saved,
        // and the last check would prove nothing.
        engine::Screen::reportWindow(true, false);
        DesktopSettings::applySaved(false);
        EXPECT_TRUE(engine::Log::contains(std::string("settings: saved ") + c.key)) << c.key << " " << c.value;
        EXPECT_FALSE(engine::QualitySettings::chosenByPlayer()) << c.key << " " << c.value;
        EXPECT_EQ(AudioSystem::groupVolume(AudioGroup::Music), 1.0f);
        EXPECT_EQ(AudioSystem::groupVolume(AudioGroup::Effects), 1.0f);
        EXPECT_FALSE(engine::Screen::takeWindowRequest()) << c.key << " " << c.value;
    }
    // The prefs are not deleted here, so the full-screen value 2 of the last case is still saved
    // beside "99x99"; no request may come from either.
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

// The key list in the settings panel and the README's controls table say the same, row by row.
TEST(KeyListTest, TheSettingsKeyListIsTheReadmesControlsTable) {
    std::ifstream in(std::string(BRAKESTORM_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::vector<game::KeyList::Row> readme;
    std::string line;
    bool inControls = false;
    while (std::getline(in, line)) {
        // Only a line starting with "## " switches the section on or off; a "### " subheading does
        // not match and stays inside the current section.
        if (line.rfind("## ", 0) == 0) inControls = line == "## Controls";
        // The column header is skipped by its first word, and a rule row such as "|---|---|---|"
        // by having no space after its first bar.
        if (!inControls || line.rfind("| ", 0) != 0 || line.rfind("| Action ", 0) == 0) continue;
        std::vector<std::string> cells;
        std::stringstream cellsIn(line.substr(2));
        // For "| Jump | Space | A |" the leading "| " is already gone, and the split gives "Jump
        // ", " Space " and " A ", which are then trimmed. Blank pieces are dropped, so an empty
        // table cell makes the count below fall short of three.
        for (std::string cell; std::getline(cellsIn, cell, '|');)
            if (auto b = cell.find_first_not_of(' '); b != std::string::npos) cells.push_back(cell.substr(b, cell.find_last_not_of(' ') - b + 1));
        ASSERT_EQ(cells.size(), 3u) << line;
        readme.push_back({cells[0], cells[1], cells[2]});
    }
    const auto& rows = game::KeyList::rows();
    // A hard stop, because the loop uses one index for both lists. Rows are compared by position,
    // so their order has to match too.
    ASSERT_EQ(readme.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(readme[i].action, rows[i].action);
        EXPECT_EQ(readme[i].keyboard, rows[i].keyboard) << rows[i].action;
        EXPECT_EQ(readme[i].gamepad, rows[i].gamepad) << rows[i].action;
    }
}

} // namespace
