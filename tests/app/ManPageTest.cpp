#include "app/ManPage.hpp"
#include "game/menu/KeyList.hpp"

#include <gtest/gtest.h>

using app::ManPage;

namespace {

TEST(ManPage, EscapesWhatRoffWouldReadAsRequestsOrHyphens) {
    struct Case {
        const char* text;
        const char* roff;
    };
    // Roff takes a line that starts with a dot or a single quote as a request, so a zero-width \&
    // goes in front; a backslash itself becomes \e.
    const Case cases[] = {
        {"--data-dir", "\\-\\-data\\-dir"},
        {".hidden starts with a dot", "\\&.hidden starts with a dot"},
        {"'quoted", "\\&'quoted"},
        {"a\\b", "a\\eb"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ManPage::escape(c.text), c.roff) << c.text;
}

TEST(ManPage, ListsEveryOptionWithItsValueAndDescription) {
    std::vector<app::Options::Entry> options{{"--script", "FILE|-", "Run a play script"},
                                             {"--headless", "", ".Starts with a dot"}};
    auto page = ManPage::render(options, "9.8.7", "2031-02-03");
    EXPECT_EQ(page.rfind(".TH BRAKESTORM 6 \"2031\\-02\\-03\" \"Brakestorm 9.8.7\"", 0), 0u) << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-script\\fR \\fIFILE|\\-\\fR\nRun a play script\n"), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-headless\\fR\n\\&.Starts with a dot\n"), std::string::npos) << page;
    // Every option of the real command line makes it in.
    auto real = ManPage::render(app::Options::entries(), "1", "2031-02-03");
    for (const auto& e : app::Options::entries()) EXPECT_NE(real.find(ManPage::escape(e.names)), std::string::npos) << e.names;
}

TEST(ManPage, HasTheScenesExitStatusEnvironmentAndFiles) {
    auto page = ManPage::render({}, "1", "2031-02-03");
    EXPECT_NE(page.find(".SS Scenes\n\\fB\\-\\-scene\\fR opens one of: \\fBIntro\\fR \\fBSplash\\fR \\fBMainMenu\\fR"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("\\fBGamePlayFree\\fR \\fBGamePlayTwo\\fR.\n"), std::string::npos) << page;
    // The sections in the order man pages keep them, each with its entries.
    auto exit = page.find(".SH EXIT STATUS\n"), env = page.find(".SH ENVIRONMENT\n"), files = page.find(".SH FILES\n");
    ASSERT_NE(exit, std::string::npos) << page;
    EXPECT_TRUE(exit < env && env < files && files != std::string::npos) << page;
    for (const char* code : {"0", "1", "2", "3"})
        EXPECT_NE(page.find(std::string(".TP\n\\fB") + code + "\\fR\n", exit), std::string::npos) << code;
    EXPECT_NE(page.find(".TP\n\\fBXDG_DATA_HOME\\fR\n", env), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n\\fBLANGUAGE, LC_ALL, LC_MESSAGES, LANG\\fR\n", env), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n\\fB$XDG_DATA_HOME/brakestorm/\\fR\n", files), std::string::npos) << page;
}

} // namespace

// The controls come from the game's table of them, Flip included.
TEST(ManPage, ListsEveryControlOfTheGamesTable) {
    auto page = ManPage::render(app::Options::entries(), "1", "2031-02-03");
    for (const auto& row : game::KeyList::rows()) {
        EXPECT_NE(page.find(ManPage::escape(row.action)), std::string::npos) << row.action;
        std::string pad = row.gamepad == "\u2014" ? std::string("\\(em") : ManPage::escape(row.gamepad);
        EXPECT_NE(page.find("Player 1: " + ManPage::escape(row.player1) + "; player 2: " + ManPage::escape(row.player2) + "; gamepad: " + pad),
                  std::string::npos)
            << row.action;
    }
}
