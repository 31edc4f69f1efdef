#include "app/ScriptRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using app::ScriptRunner;

namespace {

TEST(ScriptParse, BadScriptsNameTheLineAndWhatWasWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 2", "script:2: expected a command, found unknown command 'jump'"},
        {"wait soon", "script:1: expected a number of seconds, found 'soon'"},
        {"tap", "script:1: expected 1 to 1 arguments for 'tap', found 0"},
        {"set-pref Coins float 2", "script:1: expected type int or string, found 'float'"},
        {"set-pref Coins int 99999999999", "script:1: expected a 32-bit integer, found '99999999999'"},
        {"key escape", "script:1: expected a key name"},
        {"key 3 gas", "script:1: expected a player number (1 or 2), found '3'"},
        {"key 2 gas 1 1", "script:1: expected 1 to 2 arguments for 'key', found 3"},
        {"press 0 Gas", "script:1: expected a player number (1 or 2), found '0'"},
        {"expect-text A \"open", "script:1: unterminated quoted text"},
        {"until-scene MainMenu -3", "script:1: expected a timeout in seconds (0 to 86400), found '-3'"},
        // Numbers beyond what the runner can count are refused, not cut to something else.
        {"wait 1e300", "script:1: expected a number of seconds (0 to 86400), found '1e300'"},
        {"wait 86401", "script:1: expected a number of seconds (0 to 86400), found '86401'"},
        {"frames 99999999999", "script:1: expected a number of frames (0 to 5184000), found '99999999999'"},
        {"key gas 1e300", "script:1: expected how many seconds to hold the key (0 to 86400), found '1e300'"},
        {"until-active A 1e300", "script:1: expected a timeout in seconds (0 to 86400), found '1e300'"},
        {"until-near Enemy Player 1e300", "script:1: expected a distance of at most 1e+09, found '1e300'"},
        {"until-near Enemy Player 5 1e300", "script:1: expected a timeout in seconds (0 to 86400), found '1e300'"},
        {"damage Player 1e300", "script:1: expected a damage amount of at most 1e+09, found '1e300'"},
        {"expect-away Player 0 1e300 0 5", "script:1: expected a point and a distance of at most 1e+09, found '1e300'"},
    };
    for (const auto& c : cases) {
        auto r = ScriptRunner::parse(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " gave: " << r.error;
    }
    auto edges = ScriptRunner::parse("wait 86400\nframes 5184000\nkey gas 86400\ndamage Player -1e9\nclock-advance 1e300\n");
    EXPECT_TRUE(edges.ok()) << edges.error;
}

TEST(ScriptParse, ErrorsShowControlCharactersAndStrayBytesEscaped) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The doubled backslash means the message must hold the four visible characters \x1b, not the
    // byte 0x1b. The stray bytes 0xff and 0xc3 are not valid UTF-8 and are shown the same way.
    const Case cases[] = {
        {"tap\x1b[2J", "unknown command 'tap\\x1b[2J'"},
        {"wait \x07\x7f", "found '\\x07\\x7f'"},
        {"wait \"1\t2\"", "found '1\\t2'"},
        {"wait \xff\xc3", "found '\\xff\\xc3'"},
        {"wait \xc2\x9b", "found '\\xc2\\x9b'"},     // a C1 control, well formed
        {"wait caf\xc3\xa9", "found 'caf\xc3\xa9'"}, // UTF-8 text stays as it is
    };
    for (const auto& c : cases) {
        auto r = ScriptRunner::parse(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Reading as unsigned char matters: where char is signed, UTF-8 bytes such as 0xc3 would
        // be negative and fail the comparison with 0x20.
        for (unsigned char ch : r.error) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << r.error;
    }
}

TEST(ScriptParse, AByteOrderMarkAtTheStartIsNoPartOfTheScript) {
    auto r = ScriptRunner::parse("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands[0].name, "wait");
    // Anywhere else it is just a stray character, and the message shows it.
    EXPECT_NE(ScriptRunner::parse("wait 1\n\xEF\xBB\xBFquit").error.find("unknown command '\\xef\\xbb\\xbfquit'"), std::string::npos);
}

TEST(ScriptParse, CommentsBlanksAndQuotedTokens) {
    auto r = ScriptRunner::parse("# a comment\n\n  expect-text Panel/Title \"Level \\\"3\\\" done\"  # trailing\nquit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[0].args[1], "Level \"3\" done");
    EXPECT_EQ(r.commands[1].name, "quit");
}

// Each test gets a fresh engine, empty prefs and the scene Menu. Two objects are named PlayBtn,
// one under Panel that counts its clicks and one under Other; Locked has a button that is not
// interactable, and Hidden is inactive.
struct ScriptRun : ::testing::Test {
    int clicks = 0;
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        engine::SceneManager::registerScene("Menu", 0, [this](engine::Scene& s) {
            auto* canvas = s.createObject("menuCanvas");
            auto* panel = s.createObject("Panel", canvas);
            auto* play = s.createObject("PlayBtn", panel);
            play->addComponent<engine::Button>()->addListener([this] { ++clicks; });
            auto* other = s.createObject("Other", canvas);
            s.createObject("PlayBtn", other)->addComponent<engine::Button>();
            auto* locked = s.createObject("Locked", canvas);
            locked->addComponent<engine::Button>()->interactable = false;
            s.createObject("Title", panel)->addComponent<engine::Text>()->text = "Hello there";
            auto* hidden = s.createObject("Hidden", canvas);
            hidden->setActive(false);
        });
        engine::SceneManager::loadScene("Menu");
        engine::SceneManager::applyPending();
    }
    void TearDown() override { engine::Runtime::reset(); }
    // Parses and plays the text with a new runner, in frames of 1/60 s. The scene, the prefs and
    // the click count carry over between calls in one test.
    int run(const std::string& text, std::string* error = nullptr) {
        auto parsed = ScriptRunner::parse(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        ScriptRunner runner([] { engine::Runtime::step(1.0f / 60.0f); });
        int code = runner.run(parsed.commands);
        if (error) *error = runner.error();
        return code;
    }
};

TEST_F(ScriptRun, PathsMatchAncestorsInOrderAndAmbiguityIsAnError) {
    // Names between two path parts may be left out: both PlayBtn objects lie below menuCanvas, one
    // through Panel and one through Other.
    EXPECT_EQ(ScriptRunner::matchPath("menuCanvas/PlayBtn").size(), 2u);
    EXPECT_EQ(ScriptRunner::matchPath("Panel/PlayBtn").size(), 1u);
    EXPECT_EQ(ScriptRunner::matchPath("menuCanvas/Panel/PlayBtn").size(), 1u);
    EXPECT_EQ(ScriptRunner::matchPath("Panel/menuCanvas/PlayBtn").size(), 0u); // wrong order
    std::string err;
    EXPECT_EQ(run("tap PlayBtn", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:1: expected one active object at PlayBtn, found 2");
}

// A player number sends a key to that player's seat (player 1's without one) and presses the
// button of that player's own HUD.
TEST_F(ScriptRun, APlayerNumberPicksTheSeatOfAKeyAndTheHudOfAButton) {
    auto& scene = *engine::SceneManager::activeScene();
    engine::Button* gas[2];
    for (int seat = 1; seat <= 2; ++seat)
        gas[seat - 1] = scene.createObject("Gas", scene.createObject("Seat" + std::to_string(seat)))->addComponent<engine::Button>();
    engine::Input::setPlayers(2);
    auto parsed = ScriptRunner::parse("key 2 gas\npress 2 Gas\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ScriptRunner runner([] {});
    ASSERT_EQ(runner.run(parsed.commands), ScriptRunner::Passed) << runner.error();
    EXPECT_TRUE(engine::Input::getKey(engine::Key::Up, 2));
    EXPECT_FALSE(engine::Input::getKey(engine::Key::Up, 1));
    EXPECT_TRUE(gas[1]->pressed());
    EXPECT_FALSE(gas[0]->pressed());
    engine::Input::reset();
    ASSERT_EQ(runner.run(ScriptRunner::parse("key gas\n").commands), ScriptRunner::Passed);
    engine::Input::setPlayers(2);
    EXPECT_TRUE(engine::Input::getKey(engine::Key::Up, 1)) << "player 1's without a number";
    std::string err;
    EXPECT_EQ(run("release 1 Gas\npress 2 Missing", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:2: expected an active object at Seat2/Missing, found none");
}

TEST_F(ScriptRun, TapClicksOnlyVisibleInteractableButtons) {
    EXPECT_EQ(run("tap Panel/PlayBtn\ntap Panel/PlayBtn"), ScriptRunner::Passed);
    EXPECT_EQ(clicks, 2);
    std::string err;
    EXPECT_EQ(run("tap Locked", &err), ScriptRunner::Failed);
    EXPECT_NE(err.find("not interactable"), std::string::npos);
    // An inactive object does not count as a target at all, so the error differs from that of
    // Locked, which is found but refuses the tap.
    EXPECT_EQ(run("tap Hidden", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:1: expected an active object at Hidden, found none");
}

TEST_F(ScriptRun, ExpectationsOnTextPrefsAndObjects) {
    EXPECT_EQ(run("expect-text Title \"Hello there\"\nexpect-active Panel\nexpect-inactive Hidden\n"
                  "set-pref Coins int 500\nexpect-pref Coins 500\nset-pref Name string \"A B\"\nexpect-pref Name \"A B\"\n"
                  "delete-pref Coins\nexpect-no-pref Coins"),
              ScriptRunner::Passed);
    std::string err;
    EXPECT_EQ(run("wait 0.5\nexpect-pref Level 1", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:2: expected Level = 1, found no key");
    EXPECT_EQ(run("expect-text Title Bye", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:1: expected text \"Bye\", found \"Hello there\"");
}

TEST_F(ScriptRun, ExpectInactiveNeedsAHiddenObjectAtThePathAndExpectGoneNone) {
    struct Case {
        const char* script;
        int code;
        const char* error;
    };
    // A misspelt path must not pass as inactive, so expect-inactive fails when no object is there
    // at all. expect-gone is stricter about presence: a hidden object still counts as being there.
    const Case cases[] = {
        {"expect-inactive Hidden", ScriptRunner::Passed, ""},
        {"expect-inactive menuCanvas/Hidden", ScriptRunner::Passed, ""},
        {"expect-inactive Hiden", ScriptRunner::Failed, "script:1: expected a hidden object at Hiden, found no object at that path"},
        {"expect-inactive Panel", ScriptRunner::Failed, "script:1: expected no active object at Panel, found 1"},
        {"expect-gone Nothing/Here", ScriptRunner::Passed, ""},
        {"expect-gone Hidden", ScriptRunner::Failed, "script:1: expected no object at Hidden, found 1 (shown or hidden)"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.script, &err), c.code) << c.script;
        EXPECT_EQ(err, c.error) << c.script;
    }
}

TEST_F(ScriptRun, UntilTimesOutWithTheSceneFound) {
    std::string err;
    // Neither the script nor the fixture loads GamePlay, so the wait ends by its timeout, and the
    // error names the scene still active.
    EXPECT_EQ(run("until-scene GamePlay 0.5", &err), ScriptRunner::Failed);
    EXPECT_EQ(err, "script:1: expected scene GamePlay within 0.5s, found Menu");
}

} // namespace
