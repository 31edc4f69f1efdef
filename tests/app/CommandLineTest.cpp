#include "engine/platform/DataFolderLock.hpp"
#include "engine/prefs/Prefs.hpp"
#include "support/GameProcess.hpp"
#include "support/PrefsTrace.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CommandLine : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's
        // folders; anything left under the same name is cleared first.
        dir = fs::temp_directory_path() / ("command-line-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A save of some progress, as an earlier run left it.
    void writeSave() {
        ASSERT_TRUE(engine::Prefs::open(dir.string()));
        engine::Prefs::setInt("Coins", 4242);
        engine::Prefs::setInt("Level", 7);
        // Closed here so that the test can snapshot the file and the child can open it without
        // this process still using the store.
        engine::Prefs::close();
    }
};

TEST_F(CommandLine, ASecondCopyOnTheSameFolderSaysSoAndLeavesTheStoreAlone) {
    writeSave();
    { std::ofstream(dir / "brakestorm.log") << "the first copy's log\n"; }
    const std::string save = bytesOf(dir / "prefs.sqlite3");
    // The test process itself plays the first copy, which is why the message below must name this
    // process's own id.
    engine::DataFolderLock running(dir.string()); // the copy that is already running
    ASSERT_EQ(running.state(), engine::DataFolderLock::State::Held);
    GameProcess second({"--headless", "--quit-after", "5", "--data-dir", dir.string()});
    // 3 means the folder is in use; a data path that is not a folder gives 2.
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_NE(second.err().find("Brakestorm is already running with the data folder " + dir.string() + " (process " +
                                std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.err();
    EXPECT_EQ(bytesOf(dir / "prefs.sqlite3"), save);
    EXPECT_EQ(bytesOf(dir / "brakestorm.log"), "the first copy's log\n");
    // Equal bytes alone would miss writes still waiting in SQLite's write-ahead log, so that file
    // must be absent too.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-wal"));
}

// A save that cannot be written (here SQLite cannot make its log beside it): the player keeps playing from
// their progress, is told on the menu and in the log that this run is not kept, and the file stays as it was.
TEST_F(CommandLine, AStoreThatCannotBeWrittenIsShownOnTheMenuAndLeftAsItWas) {
    writeSave();
    // A directory under the log's name stops SQLite from creating its file there. It has to come
    // after writeSave, whose own writes need that name free.
    fs::create_directory(dir / "prefs.sqlite3-wal");
    const std::string save = bytesOf(dir / "prefs.sqlite3");
    { std::ofstream(dir / "check.play") << "until-scene MainMenu 20\nexpect-pref Coins 4242\nexpect-pref Level 7\n"
                                           "expect-active SaveNoticeBanner\n"
                                           "expect-text SaveNoticeText \"Progress will not be saved this time: the save "
                                           "file cannot be written.\"\nset-pref Coins int 1\nexpect-pref Coins 1\n"; }
    // The script expects 4242 and 7 to show that the old progress was read, then sets Coins to 1
    // and reads 1 back, so changes hold within the run although the file below stays the same.
    GameProcess game({"--headless", "--script", (dir / "check.play").string(), "--data-dir", dir.string()});
    EXPECT_EQ(game.exitCode(), 0) << game.err();
    EXPECT_NE(game.err().find("ERROR: saved settings: " + (dir / "prefs.sqlite3").string() + " cannot be written"), std::string::npos)
        << game.err();
    EXPECT_NE(bytesOf(dir / "brakestorm.log").find("progress of this run will not be kept"), std::string::npos);
    EXPECT_EQ(bytesOf(dir / "prefs.sqlite3"), save);
    // A ".broken-" name marks a store that was moved aside, which must not happen to one that
    // merely cannot be written.
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".broken-"), std::string::npos) << e.path();
}

// Free play has no level end, but a wreck of the player's truck still ends the run: without a revive to
// offer, the failed dialog comes up instead of waves going on around a wreck.
TEST_F(CommandLine, AWreckInFreePlayBringsUpTheFailedDialog) {
    { std::ofstream(dir / "wreck.play") << "wait 3\nexpect-inactive LevelFail\ndamage Player 100000\nwait 3\nexpect-active LevelFail\n"; }
    GameProcess game({"--headless", "--scene", "GamePlayFree", "--script", (dir / "wreck.play").string(), "--data-dir",
                      (dir / "data").string()});
    EXPECT_EQ(game.exitCode(), 0) << game.err();
}

TEST_F(CommandLine, ADataDirThatIsAFileIsRefused) {
    { std::ofstream(dir / "notes.txt") << "mine\n"; }
    // Sets a known mode, so the comparison at the end does not depend on the umask, which could
    // have created the file as 0600.
    fs::permissions(dir / "notes.txt", fs::perms(0644));
    GameProcess game({"--headless", "--quit-after", "1", "--data-dir", (dir / "notes.txt").string()});
    EXPECT_EQ(game.exitCode(), 2);
    EXPECT_NE(game.err().find((dir / "notes.txt").string() + " is not a folder"), std::string::npos) << game.err();
    EXPECT_EQ(bytesOf(dir / "notes.txt"), "mine\n");
    EXPECT_EQ(fs::status(dir / "notes.txt").permissions(), fs::perms(0644));
}

// The terminal shows warnings and errors; brakestorm.log (and --verbose) show every line.
TEST_F(CommandLine, TheTerminalShowsOnlyWarningsAndErrorsUnlessVerbose) {
    GameProcess quiet({"--headless", "--quit-after", "4", "--data-dir", dir.string()});
    ASSERT_EQ(quiet.exitCode(), 0) << quiet.err();
    std::istringstream lines(quiet.err());
    // rfind with position 0 matches only at the start of the line. No output at all passes too.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0) << line;
    // Read before the verbose run, which uses the same folder, so the line found can only come
    // from the quiet run.
    const std::string log = bytesOf(dir / "brakestorm.log");
    EXPECT_NE(log.find("Start Method Called."), std::string::npos);

    GameProcess verbose({"--headless", "--quit-after", "4", "--verbose", "--data-dir", dir.string()});
    ASSERT_EQ(verbose.exitCode(), 0) << verbose.err();
    EXPECT_NE(verbose.err().find("Start Method Called."), std::string::npos);

    GameProcess help({"--help"});
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_NE(help.out().find("--verbose"), std::string::npos) << "the help lists it";
}

// --config and --ads-profile reach the services settings and the local ad network: the files named are
// the ones they read (here missing ones, which each names in its error and plays on without).
TEST_F(CommandLine, TheChosenSettingsAndAdsProfileAreTheFilesTheServicesRead) {
    // Neither file is ever created, so an error naming the exact path shows that the option
    // reached its reader.
    const std::string settings = (dir / "chosen-services.json").string();
    const std::string profile = (dir / "chosen-ads-profile.json").string();
    GameProcess run({"--headless", "--quit-after", "3", "--scene", "Splash", "--data-dir", dir.string(), "--config",
                     settings, "--ads-profile", profile});
    ASSERT_EQ(run.exitCode(), 0) << run.err();
    EXPECT_NE(run.err().find("services settings: cannot read " + settings + "; using the built-in settings"),
              std::string::npos)
        << run.err();
    EXPECT_NE(run.err().find("ads profile: cannot read " + profile + "; every advert fills"), std::string::npos)
        << run.err();
}

// SIGTERM and SIGINT end every mode like a quit: the frame finishes, the store closes (its log folded
// in and removed), the game exits 0, and what it saved is there.
TEST_F(CommandLine, TermAndInterruptQuitCleanlyInEveryMode) {
    { std::ofstream(dir / "long.play") << "set-pref Coins int 777\nwait 600\n"; }
    struct Mode {
        const char* what;
        std::vector<std::string> args;
    };
    const Mode modes[] = {
        {"headless", {"--headless"}},
        {"monkey", {"--headless", "--monkey", "600"}},
        {"script", {"--headless", "--script", (dir / "long.play").string()}},
    };
    for (const auto& mode : modes)
        for (int signo : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(mode.what) + (signo == SIGTERM ? " SIGTERM" : " SIGINT"));
            fs::path data = dir / "data";
            fs::remove_all(data);
            auto args = mode.args;
            for (const char* a : {"--trace-prefs", "--data-dir"}) args.push_back(a);
            args.push_back(data.string());
            GameProcess game(args);
            ASSERT_TRUE(game.waitForOutput("prefs-commit ")) << game.err();
            game.signal(signo);
            EXPECT_EQ(game.exitCode(), 0) << game.err();
            EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal"));
            EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-shm"));
            PrefsTrace trace;
            trace.feed(game.out());
            ASSERT_TRUE(trace.inFlight.empty()) << "every write begun before the quit committed";
            ASSERT_TRUE(engine::Prefs::open(data.string()));
            for (auto& [key, value] : trace.committed) {
                char t = engine::Prefs::typeOf(key);
                std::string found = t == 0 ? "" : t == 's' ? engine::Prefs::getString(key) : std::to_string(engine::Prefs::getInt(key));
                EXPECT_EQ(found, value) << key;
            }
            engine::Prefs::close();
        }
}

// The environment of the games this test starts: each variable set (or unset, for nullptr) until the end
// of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (auto [name, value] : values) {
            const char* was = std::getenv(name);
            saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A player of the earlier layout (everything in ~/.local/share/brakestorm) starts this one: the save
// plays where it is, the log and the cache are copied to the state and cache folders and kept where
// they were, and the new log opens with the start marker after the old lines.
TEST_F(CommandLine, AnEarlierSaveFolderKeepsItsSaveAndCopiesItsLogToTheStateFolder) {
    const fs::path home = dir / "home", old = home / ".local/share/brakestorm";
    fs::create_directories(old);
    {
        ScopedEnvironment env{{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}};
        ASSERT_TRUE(engine::Prefs::open(old.string()));
        engine::Prefs::setInt("Coins", 4242);
        engine::Prefs::close();
    }
    { std::ofstream(old / "brakestorm.log") << "an earlier run\n"; }
    { std::ofstream(dir / "check.play") << "until-scene MainMenu 20\nexpect-pref Coins 4242\n"; }
    ScopedEnvironment env{{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}, {"XDG_STATE_HOME", "relative/state"},
                          {"XDG_CACHE_HOME", nullptr}};
    GameProcess game({"--headless", "--script", (dir / "check.play").string()});
    ASSERT_EQ(game.exitCode(), 0) << game.err();
    EXPECT_EQ(bytesOf(old / "brakestorm.log"), "an earlier run\n");
    const std::string log = bytesOf(home / ".local/state/brakestorm/brakestorm.log");
    ASSERT_EQ(log.rfind("an earlier run\n", 0), 0u) << log;
    EXPECT_NE(log.find("Z ---- Brakestorm "), std::string::npos) << log;
    EXPECT_NE(log.find(" started, run "), std::string::npos) << log;
    EXPECT_TRUE(fs::is_regular_file(home / ".local/state/brakestorm/analytics.jsonl"));
    EXPECT_TRUE(fs::is_regular_file(home / ".cache/brakestorm/remote-config-cache.json"));
    EXPECT_FALSE(fs::exists(old / "analytics.jsonl")) << "new files go to their own folders";
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_STATE_HOME is ignored";
}

// With no HOME there is nowhere to keep progress: the game says so, plays from memory and writes
// nothing in the folder it was started from.
TEST_F(CommandLine, WithoutHomeTheGameSaysSoAndPlaysInMemory) {
    { std::ofstream(dir / "check.play") << "until-scene MainMenu 20\nexpect-active SaveNoticeBanner\n"
                                           "expect-text SaveNoticeText \"Progress will not be saved this time: there is no "
                                           "home folder to keep it in.\"\n"; }
    const auto before = std::distance(fs::directory_iterator(fs::current_path()), {});
    ScopedEnvironment env{{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}, {"XDG_STATE_HOME", nullptr}, {"XDG_CACHE_HOME", nullptr}};
    GameProcess game({"--headless", "--script", (dir / "check.play").string()});
    ASSERT_EQ(game.exitCode(), 0) << game.err();
    EXPECT_NE(game.err().find("WARNING: HOME is not set"), std::string::npos) << game.err();
    EXPECT_NE(game.err().find("--data-dir DIR"), std::string::npos) << game.err();
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::current_path()), {}), before);
    EXPECT_FALSE(fs::exists("brakestorm-data"));
}

} // namespace
