#include "app/Options.hpp"
#include "engine/platform/Version.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using app::Options;

namespace {

// Without options the program should not go on; exitNow then separates a request for information
// (true) from bad input (false).
struct Parsed {
    std::optional<Options> options;
    std::string message;
    bool exitNow = false;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "brakestorm");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not grow or change from here until
    // Options::parse returns.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.options = Options::parse(int(argv.size()), argv.data(), p.message, p.exitNow);
    return p;
}

// "-h,--help" is listed as "--help".
std::string longName(const std::string& names) { return names.substr(names.rfind(',') + 1); }

TEST(OptionsParse, VersionAndHelpExitAtOnceWithTheirText) {
    auto version = parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_TRUE(version.exitNow);
    EXPECT_EQ(version.message, std::string("Brakestorm ") + engine::kGameVersion);

    auto help = parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_TRUE(help.exitNow);
    for (const auto& e : Options::entries()) {
        EXPECT_NE(help.message.find(e.names), std::string::npos) << e.names;
        EXPECT_NE(help.message.find(e.description), std::string::npos) << e.names;
    }
    // After the options: every scene --scene takes, the folders, the environment and each exit code.
    for (const char* scene : {"Intro", "MainMenu", "GamePlayStunt", "GamePlayFree"})
        EXPECT_NE(help.message.find(std::string(" ") + scene), std::string::npos) << scene;
    for (const char* text : {"SCENES:", "FILES:", "$XDG_DATA_HOME/brakestorm/", "ENVIRONMENT:", "XDG_DATA_HOME", "LC_MESSAGES", "EXIT STATUS:",
                             "\n  0\n", "\n  1\n", "\n  2\n", "\n  3\n"})
        EXPECT_NE(help.message.find(text), std::string::npos) << text;
}

TEST(OptionsParse, BadValuesAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--quit-after", "-1"}, "--quit-after: expected a number of seconds from 0 to 604800, found '-1'"},
        {{"--monkey", "soon"}, "--monkey: expected a number of seconds from 0 to 604800, found 'soon'"},
        {{"--monkey", "1e300"}, "--monkey: expected a number of seconds from 0 to 604800, found '1e300'"},
        {{"--quit-after", "604801"}, "--quit-after: expected a number of seconds from 0 to 604800, found '604801'"},
        {{"--window", "100x100"}, "--window: expected WxH, at least 320x240, found '100x100'"},
        {{"--window", "800by600"}, "--window: expected WxH, at least 320x240, found '800by600'"},
        {{"--window", "1280x720x3"}, "--window: expected WxH, at least 320x240, found '1280x720x3'"},
        {{"--window", "1280x720 "}, "--window: expected WxH, at least 320x240, found '1280x720 '"},
        {{"--window", "99999999999x720"}, "--window: expected WxH, at least 320x240, found '99999999999x720'"},
        {{"--jump"}, "--jump"},
        {{"--autoplay", "--bot-skill", "pro"}, "--bot-skill: expected idle|novice|player|expert, found 'pro'"},
        {{"--bot-skill", "novice"}, "--bot-skill requires --autoplay"},
        {{"--autoplay", "3"}, "--autoplay: expected 1, 2 or 1,2, found '3'"},
        {{"--autoplay", "1,1"}, "--autoplay: expected 1, 2 or 1,2, found '1,1'"},
    };
    for (const auto& c : cases) {
        auto p = parse(c.args);
        EXPECT_FALSE(p.options) << c.error;
        EXPECT_FALSE(p.exitNow) << c.error;
        EXPECT_NE(p.message.find(c.error), std::string::npos) << p.message;
    }
    auto good = parse({"--window", "800X600", "--quit-after", "0", "--seed", "7", "--autoplay", "--bot-skill", "novice"});
    EXPECT_TRUE(parse({"--monkey", "604800"}).options) << "the largest soak is taken";
    ASSERT_TRUE(good.options) << good.message;
    EXPECT_EQ(good.options->botSkill, "novice");
    EXPECT_EQ(parse({"--autoplay"}).options->botSkill, "expert") << "today's bot unless told";
    EXPECT_TRUE(good.options->autoplay);
    EXPECT_TRUE(good.options->autoplaySeats.empty()) << "no seats: the campaign bot";
    auto seats = parse({"--autoplay", "2,1", "--bot-skill", "player"});
    ASSERT_TRUE(seats.options) << seats.message;
    EXPECT_TRUE(seats.options->autoplay);
    EXPECT_EQ(seats.options->autoplaySeats, (std::vector<int>{1, 2}));
    EXPECT_EQ(seats.options->botSkill, "player");
    EXPECT_EQ(good.options->windowWidth, 800);
    EXPECT_EQ(good.options->windowHeight, 600);
    EXPECT_EQ(good.options->seed, 7u);
}

// The README's "Running it" block is written by hand; it must name every option, with the value --help
// gives it, and nothing that does not exist.
TEST(OptionsReadme, OptionListMatchesHelp) {
    std::ifstream in(BRAKESTORM_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    auto start = readme.find("build/brakestorm [");
    ASSERT_NE(start, std::string::npos) << "README has no option list starting with 'build/brakestorm ['";
    // Without a closing fence end is npos, and the block then runs to the end of the README.
    auto end = readme.find("```", start);
    std::string block = readme.substr(start, end - start);

    std::set<std::string> documented, actual;
    // For "[--seed N]" with open at 0 the bracket closes at 9, so 8 characters from 1 are taken:
    // "--seed N".
    for (size_t open = block.find("[--"); open != std::string::npos; open = block.find("[--", open + 1))
        documented.insert(block.substr(open + 1, block.find(']', open) - open - 1));
    for (const auto& e : Options::entries()) {
        // A name without a comma comes back whole, since npos + 1 wraps to 0.
        std::string item = longName(e.names);
        if (!e.value.empty()) item += " " + e.value;
        actual.insert(item);
    }
    EXPECT_EQ(documented, actual);
}

} // namespace
