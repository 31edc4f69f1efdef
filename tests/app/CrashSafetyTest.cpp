#include "engine/prefs/Prefs.hpp"
#include "support/GameProcess.hpp"
#include "support/PrefsTrace.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy that is killed by the test plays far longer than it lives: on a loaded machine a short soak
// could end by itself before its rival even asked for the lock, and pass for the refused one.
std::vector<std::string> soak(const fs::path& dir, int seed, const char* seconds = "600") {
    return {"--headless", "--monkey", seconds, "--trace-prefs", "--seed", std::to_string(seed), "--data-dir", dir.string()};
}

// Every value the trace reports committed is in the store (the write under way at the kill may or may
// not have landed). Returns how many keys were checked.
int expectCommittedValues(const fs::path& dir, PrefsTrace& trace, int round) {
    EXPECT_TRUE(engine::Prefs::open(dir.string())) << "round " << round;
    int checked = 0;
    for (auto& [key, value] : trace.committed) {
        char t = engine::Prefs::typeOf(key);
        std::string found = t == 0 ? "" : t == 's' ? engine::Prefs::getString(key) : std::to_string(engine::Prefs::getInt(key));
        // A write still in flight at the kill may have landed with its transaction.
        auto flying = trace.inFlight.find(key);
        bool inFlight = (flying != trace.inFlight.end() && found == flying->second) || trace.inFlight.count("*");
        if (inFlight) value = found;
        EXPECT_EQ(found, value) << "round " << round << ", key " << key;
        ++checked;
    }
    engine::Prefs::close();
    trace.inFlight.clear();
    return checked;
}

bool anythingMovedAside(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

struct CrashSafety : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crash-safety-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The game soaks (it earns and spends coins, unlocks, plays levels) with its saved writes traced and is
// killed with SIGKILL at a random moment after its first committed write (counted from that write, so a
// slow start on a busy machine does not leave rounds with nothing to check); every reopen finds the
// last committed values.
TEST_F(CrashSafety, EveryReopenAfterSigkillFindsTheLastCommittedValues) {
    std::mt19937 rng(7);
    PrefsTrace trace; // carried across runs: untouched keys keep their values
    int kills = 0, keysChecked = 0;
    for (int round = 0; round < 50; ++round) {
        GameProcess game(soak(dir, round + 1));
        ASSERT_TRUE(game.waitForOutput("prefs-commit ")) << "round " << round << ": " << game.err();
        game.readFor(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 300)(rng)));
        game.signal(SIGKILL);
        game.wait();
        trace.feed(game.out());
        ++kills;
        keysChecked += expectCommittedValues(dir, trace, round);
    }
    EXPECT_EQ(kills, 50);
    EXPECT_GT(keysChecked, 50);
    EXPECT_FALSE(anythingMovedAside(dir));
}

// A player action's saved writes, and the kill at each boundary of their commit.
struct Action {
    const char* what;
    const char* script;     // plays up to the action and a little past it
    const char* firstWrite; // the trace line of the action's first write
    // Reads the reopened store: "before", "after", or what is wrong with it.
    std::function<std::string()> state;
};

std::string readPurchase() {
    using engine::Prefs;
    int coins = Prefs::getInt("Coins", -1), truck = Prefs::getInt("CarLock1", 0);
    if (coins == 3500 && truck == 0) return "before";
    if (coins == 500 && truck == 1) return "after";
    return "Coins=" + std::to_string(coins) + " CarLock1=" + std::to_string(truck);
}

std::string readLevelEnd() {
    using engine::Prefs;
    int coins = Prefs::getInt("Coins", -1), level = Prefs::getInt("Level", 0);
    if (coins == 100 && level == 1) return "before";
    if (coins == 2100 && level == 2) return "after";
    return "Coins=" + std::to_string(coins) + " Level=" + std::to_string(level);
}

const char* const kToTheGarage = "set-pref welcomebonus int 1\n"
                                 "until-scene MainMenu 15\n"
                                 "wait 1\n"
                                 "tap menuCanvas/PlayBtn\n"
                                 "until-active CarSelectionCanvas/rightbutton 2\n";

const Action kActions[] = {
    {"a truck bought for 3000 of 3500 coins",
     "set-pref Coins int 3500\n"
     "tap CarSelectionCanvas/rightbutton\n"
     "tap CarSelectionCanvas/UnlockThisCarButton\n"
     "expect-pref CarLock1 1\n"
     "wait 0.5\n",
     "prefs-write Coins=500", readPurchase},
    {"arena level 1 won for 2000 coins",
     "set-pref Coins int 100\n"
     "set-pref Level int 1\n"
     "tap CarSelectionCanvas/goButton\n"
     "wait 1\n"
     "tap CharSelectionCanvas/goButton\n"
     "wait 1\n"
     "tap ArenaModCard\n"
     "wait 1\n"
     "tap Episode1\n"
     "wait 1\n"
     "tap EpisodeLevel1/Level1\n"
     "until-scene GamePlay 10\n"
     "until-active CloseObjectiveDialog 25\n"
     "tap CloseObjectiveDialog\n"
     "wait 1\n"
     "damage Enemy 100000\n"
     "wait 2\n"
     "expect-pref Level 2\n",
     "prefs-write Level=2", readLevelEnd},
};

// The boundaries of the commit that carries `firstWrite`: from the last one before it was made (the
// kill leaves the action undone) to the one just after its COMMIT.
std::vector<long> boundariesOf(const std::string& out, const std::string& firstWrite) {
    std::vector<long> found;
    long last = 0;
    bool inAction = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("prefs-boundary ", 0) == 0) {
            last = std::stol(line.substr(15));
            if (inAction) found.push_back(last);
        } else if (line == firstWrite) {
            inAction = true;
            found.push_back(last);
        } else if (inAction && line.rfind("prefs-commit ", 0) == 0) {
            break;
        }
    }
    return found;
}

// Each purchase and level end is killed at every boundary of its commit in turn, not by chance: the
// reopened save has all of the action or none of it (coins spent exactly when the truck is owned,
// the level raised exactly when its coins are paid), and both outcomes are met.
TEST_F(CrashSafety, AKillAtEveryWriteBoundaryOfAnActionLeavesAllOfItOrNone) {
    for (const auto& action : kActions) {
        SCOPED_TRACE(action.what);
        const fs::path script = dir / "action.play";
        { std::ofstream(script) << kToTheGarage << action.script; }
        auto play = [&](long killAt) {
            fs::remove(dir / "prefs.sqlite3");
            fs::remove(dir / "prefs.sqlite3-wal");
            fs::remove(dir / "prefs.sqlite3-shm");
            if (killAt > 0) ::setenv("BRAKESTORM_KILL_AT_WRITE_BOUNDARY", std::to_string(killAt).c_str(), 1);
            GameProcess game({"--headless", "--trace-prefs", "--script", script.string(), "--data-dir", dir.string()});
            int status = game.wait();
            ::unsetenv("BRAKESTORM_KILL_AT_WRITE_BOUNDARY");
            return std::make_pair(status, game.out() + game.err());
        };
        auto [status, whole] = play(0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << whole;
        const std::vector<long> boundaries = boundariesOf(whole, action.firstWrite);
        // The boundary before, BEGIN, one statement per key (two at least), COMMIT and the one after.
        ASSERT_GE(boundaries.size(), 6u) << whole;
        std::set<std::string> outcomes;
        for (long at : boundaries) {
            auto [killed, out] = play(at);
            EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "boundary " << at << ": " << out;
            ASSERT_TRUE(engine::Prefs::open(dir.string()));
            const std::string state = action.state();
            engine::Prefs::close();
            EXPECT_TRUE(state == "before" || state == "after") << "killed at boundary " << at << ": " << state;
            // Only the kill after COMMIT may find the action saved.
            EXPECT_EQ(state, at == boundaries.back() ? "after" : "before") << "killed at boundary " << at;
            outcomes.insert(state);
        }
        EXPECT_EQ(outcomes, (std::set<std::string>{"before", "after"}));
        EXPECT_FALSE(anythingMovedAside(dir));
    }
}

// Two copies started at the same moment on one folder: one plays, the other says the folder is in use
// and leaves without a single saved write; the one that plays is then killed.
TEST_F(CrashSafety, TwoCopiesStartedAtOnceOnOneFolderLoseNothing) {
    std::mt19937 rng(11);
    PrefsTrace trace;
    int refused = 0;
    for (int round = 0; round < 20; ++round) {
        GameProcess first(soak(dir, 100 + round, "3600")), second(soak(dir, 200 + round, "3600"));
        GameProcess* loser = nullptr;
        // The refused copy ends by itself, at once; the other plays on until it is killed.
        while (!loser) {
            first.readFor(std::chrono::milliseconds(5));
            second.readFor(std::chrono::milliseconds(5));
            if (first.ended()) loser = &first;
            else if (second.ended()) loser = &second;
        }
        GameProcess& winner = loser == &first ? second : first;
        winner.readFor(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 200)(rng)));
        winner.signal(SIGKILL);
        winner.wait();
        EXPECT_EQ(loser->exitCode(), 3) << "round " << round << ": " << loser->err();
        EXPECT_NE(loser->err().find("already running with the data folder"), std::string::npos) << loser->err();
        EXPECT_EQ(loser->out().find("prefs-"), std::string::npos) << "the refused copy wrote nothing";
        refused += loser->exitCode() == 3;
        trace.feed(winner.out());
        expectCommittedValues(dir, trace, round);
        ASSERT_FALSE(anythingMovedAside(dir)) << "round " << round;
    }
    EXPECT_EQ(refused, 20);
    EXPECT_FALSE(trace.committed.empty());
}

// The lock file cannot be opened (a dangling link or something else in its place): the folder itself
// is locked instead, so of four copies started on it one plays and three leave without a saved write.
TEST_F(CrashSafety, FourCopiesOnAFolderWhoseLockFileCannotBeUsedPlayOneAtATime) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a dangling symbolic link", [](const fs::path& f) { fs::create_symlink("/nonexistent/brakestorm.lock", f); }},
        {"a named pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.plant(dir / "brakestorm.lock");
        std::vector<std::unique_ptr<GameProcess>> copies;
        for (int i = 0; i < 4; ++i) copies.push_back(std::make_unique<GameProcess>(soak(dir, 300 + i, "3600")));
        std::vector<GameProcess*> refused;
        GameProcess* playing = nullptr;
        // The refused copies end by themselves, at once; the one that plays waits to be killed.
        for (int round = 0; round < 2000 && refused.size() < 3; ++round) {
            refused.clear();
            for (auto& game : copies) {
                game->readFor(std::chrono::milliseconds(2));
                if (game->ended()) refused.push_back(game.get());
            }
        }
        ASSERT_EQ(refused.size(), 3u);
        for (auto& game : copies)
            if (std::find(refused.begin(), refused.end(), game.get()) == refused.end()) playing = game.get();
        ASSERT_TRUE(playing->waitForOutput("prefs-commit ")) << playing->err();
        playing->signal(SIGKILL);
        playing->wait();
        for (auto* game : refused) {
            EXPECT_EQ(game->exitCode(), 3) << game->err();
            EXPECT_NE(game->err().find("already running with the data folder"), std::string::npos) << game->err();
            EXPECT_EQ(game->out().find("prefs-"), std::string::npos) << "a refused copy wrote nothing";
        }
        EXPECT_NE(playing->err().find("brakestorm.lock cannot be used"), std::string::npos) << playing->err();
        PrefsTrace trace;
        trace.feed(playing->out());
        expectCommittedValues(dir, trace, 0);
    }
}

} // namespace
