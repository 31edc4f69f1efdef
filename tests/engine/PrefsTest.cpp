#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

struct PrefsFile : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::clearCapture();
    }
    void TearDown() override {
        Prefs::close();
        fs::remove_all(dir);
    }
};

TEST_F(PrefsFile, TypedValuesRoundTripAndSurviveReopening) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::setInt("Coins", 2500);
    Prefs::setFloat("Volume", 0.25f);
    Prefs::setString("DAILY_BONUS_LAST_TIME_", "-8584297123456789012");
    Prefs::setString("quote'key\"; DROP TABLE prefs; --", "value with 'quotes'");
    Prefs::close();
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Coins"), 2500);
    EXPECT_FLOAT_EQ(Prefs::getFloat("Volume"), 0.25f);
    EXPECT_EQ(Prefs::getString("DAILY_BONUS_LAST_TIME_"), "-8584297123456789012");
    EXPECT_EQ(Prefs::getString("quote'key\"; DROP TABLE prefs; --"), "value with 'quotes'");
    EXPECT_EQ(Prefs::typeOf("Coins"), 'i');
}

TEST_F(PrefsFile, MissingKeysReadAsTheirDefaultAndKeysAreCaseSensitive) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Level", 0), 0);
    EXPECT_EQ(Prefs::getInt("DAILY_BONUS_DONT_SHOW_AGAIN", 1), 1);
    Prefs::setInt("CarLock1", 1);
    EXPECT_EQ(Prefs::getInt("CarLock10", 0), 0);
    EXPECT_EQ(Prefs::getInt("carlock1", 0), 0);
    EXPECT_EQ(Prefs::getString("CarLock1", "none"), "none"); // an integer is not a string
}

TEST_F(PrefsFile, DeleteOneAndDeleteAll) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::deleteKey("a");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
}

TEST_F(PrefsFile, EveryCommittedWriteSurvivesAKill) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::close();
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        Prefs::open(dir.string());
        for (int i = 1; i <= 200; ++i) {
            Prefs::setInt("Coins", i * 10);
            if (i == 200) {
                char done = 1;
                (void)!::write(pipefd[1], &done, 1);
                for (;;) ::pause(); // wait to be killed with the store open
            }
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char done = 0;
    ASSERT_EQ(::read(pipefd[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Coins"), 2000);
}

TEST_F(PrefsFile, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream junk(dir / "prefs.sqlite3", std::ios::binary);
        for (int i = 0; i < 4096; ++i) junk.put(char(i * 31 + 7));
    }
    EXPECT_TRUE(Prefs::open(dir.string()));
    EXPECT_TRUE(engine::Log::contains("could not be read; moved it to"));
    Prefs::setInt("Level", 3);
    EXPECT_EQ(Prefs::getInt("Level"), 3);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.sqlite3.broken-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(PrefsFile, AFileFromANewerVersionKeepsItsValuesWithAClearLine) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::setInt("Coins", 700);
    Prefs::close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA user_version=9", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_TRUE(engine::Log::contains("written by a newer version of the game (layout 9"));
    EXPECT_EQ(Prefs::getInt("Coins"), 700);
}

TEST_F(PrefsFile, ATruncatedFileIsMovedAsideLikeGarbage) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    for (int i = 0; i < 500; ++i) Prefs::setString("key" + std::to_string(i), std::string(200, 'x'));
    Prefs::close();
    fs::resize_file(dir / "prefs.sqlite3", 3000);
    EXPECT_TRUE(Prefs::open(dir.string()));
    EXPECT_TRUE(engine::Log::contains("could not be read; moved it to"));
    Prefs::setInt("Level", 2);
    EXPECT_EQ(Prefs::getInt("Level"), 2);
}

} // namespace
