#include "engine/prefs/Prefs.hpp"
#include "support/GameProcess.hpp"
#include "support/PrefsTrace.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> soak(const fs::path& dir, int seed) {
    return {"--headless", "--monkey", "600", "--trace-prefs", "--seed", std::to_string(seed), "--data-dir", dir.string()};
}

// Every value the trace reports committed is in the store (the write under way at the kill may or may
// not have landed). Returns how many keys were checked.
int expectCommittedValues(const fs::path& dir, PrefsTrace& trace, int round) {
    EXPECT_TRUE(engine::Prefs::open(dir.string())) << "round " << round;
    int checked = 0;
    for (auto& [key, value] : trace.committed) {
        char t = engine::Prefs::typeOf(key);
        std::string found = t == 0 ? "" : t == 's' ? engine::Prefs::getString(key) : std::to_string(engine::Prefs::getInt(key));
        bool inFlight = trace.inFlight && (trace.inFlight->first == key || trace.inFlight->first == "*") &&
                        (found == trace.inFlight->second || trace.inFlight->first == "*");
        if (inFlight) value = found;
        EXPECT_EQ(found, value) << "round " << round << ", key " << key;
        ++checked;
    }
    engine::Prefs::close();
    trace.inFlight.reset();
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

// Two copies started at the same moment on one folder: one plays, the other says the folder is in use
// and leaves without a single saved write; the one that plays is then killed.
TEST_F(CrashSafety, TwoCopiesStartedAtOnceOnOneFolderLoseNothing) {
    std::mt19937 rng(11);
    PrefsTrace trace;
    int refused = 0;
    for (int round = 0; round < 20; ++round) {
        GameProcess first(soak(dir, 100 + round)), second(soak(dir, 200 + round));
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

} // namespace
