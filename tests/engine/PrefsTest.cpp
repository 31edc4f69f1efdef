#include "engine/core/Log.hpp"
#include "engine/platform/QuitSignals.hpp"
#include "engine/prefs/Prefs.hpp"
#include "support/WithoutPrivileges.hpp"
#include "engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

struct PrefsFile : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's folders.
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder under the same name, and an old store in
        // it would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Captured log lines would otherwise carry over, and a contains() check could pass on a
        // line from an earlier test.
        engine::Log::clearCapture();
    }
    void TearDown() override {
        // The store has to let go of its file before the folder is deleted, and the next test must
        // not find it still open.
        Prefs::close();
        fs::remove_all(dir);
    }
};

TEST_F(PrefsFile, TypedValuesRoundTripAndSurviveReopening) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::setInt("Coins", 2500);
    Prefs::setFloat("Volume", 0.25f);
    // This text looks like a number but must come back digit for digit; it is far too wide for an
    // int.
    Prefs::setString("DAILY_BONUS_LAST_TIME_", "-8584297123456789012");
    // The quotes and the SQL in this key would break a statement pasted together from strings, so
    // reading it back shows that keys are handled as plain data.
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
    // A default of 1 proves that the caller's value is returned, where a default of 0 could be
    // mistaken for an empty result.
    EXPECT_EQ(Prefs::getInt("DAILY_BONUS_DONT_SHOW_AGAIN", 1), 1);
    Prefs::setInt("CarLock1", 1);
    // The stored key is a prefix of this one, and the next check differs in case alone. A loose
    // match would return the stored 1 instead of the default 0.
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
    // The store is created and closed before the fork because an SQLite connection must not be
    // carried into a child process; the child opens its own.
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
                // The byte is sent after the 200th setInt has returned, so the parent knows that
                // every write was made before it kills the child.
                char done = 1;
                (void)!::write(pipefd[1], &done, 1);
                for (;;) ::pause(); // wait to be killed with the store open
            }
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char done = 0;
    // This blocks until the child reports. The parent has closed its own write end, so a child
    // that dies early gives 0 here instead of a hang.
    ASSERT_EQ(::read(pipefd[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by signal confirms that the child never reached a normal exit or closed its store.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(Prefs::open(dir.string()));
    // The last write was 200 * 10 = 2000; a smaller number would mean that a finished write was
    // lost.
    EXPECT_EQ(Prefs::getInt("Coins"), 2000);
}

TEST_F(PrefsFile, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream junk(dir / "prefs.sqlite3", std::ios::binary);
        // The bytes begin 7, 38, 69, which is not how an SQLite file starts, so the file cannot be
        // taken for a database.
        for (int i = 0; i < 4096; ++i) junk.put(char(i * 31 + 7));
    }
    EXPECT_TRUE(Prefs::open(dir.string()));
    EXPECT_TRUE(engine::Log::contains("moved it to"));
    Prefs::setInt("Level", 3);
    EXPECT_EQ(Prefs::getInt("Level"), 3);
    int aside = 0;
    // The end of the new name varies, so files are counted by prefix, and exactly one must have
    // been set aside.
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
        // A plain SQLite connection raises the layout number while Prefs is closed. user_version
        // is a header field that SQLite leaves to the application.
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
    // 500 values of 200 characters make at least 100,000 bytes, so the cut to 3000 below falls
    // well inside the data. Unlike the garbage case, the start of the file is still genuine.
    for (int i = 0; i < 500; ++i) Prefs::setString("key" + std::to_string(i), std::string(200, 'x'));
    Prefs::close();
    fs::resize_file(dir / "prefs.sqlite3", 3000);
    EXPECT_TRUE(Prefs::open(dir.string()));
    EXPECT_TRUE(engine::Log::contains("moved it to"));
    Prefs::setInt("Level", 2);
    EXPECT_EQ(Prefs::getInt("Level"), 2);
}

} // namespace

namespace {

// Reads in binary so that contents compare byte for byte; a file that cannot be opened gives an
// empty string.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> asideFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.sqlite3.broken-") == 0) out.push_back(e.path().string());
    // Directory order is unspecified, so sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

// A second connection to the store, as another program would hold it.
struct OtherProgram {
    sqlite3* db = nullptr;
    explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { release(); }
    // A failed ASSERT here returns from exec alone: the test is marked as failed but carries on
    // with its next line.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    // Closing the connection rolls back a transaction left open and frees its locks. Clearing the
    // pointer lets the destructor call this again after an early release.
    void release() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

struct PrefsCases : PrefsFile {
    fs::path file() const { return dir / "prefs.sqlite3"; }
    // A save with some progress, closed cleanly (no log beside it).
    void writeSave() {
        ASSERT_TRUE(Prefs::open(dir.string()));
        Prefs::setInt("Coins", 4242);
        Prefs::setInt("Level", 7);
        Prefs::close();
    }
    void TearDown() override {
        Prefs::setBusyObserver({});
        Prefs::setBusyWait(std::chrono::milliseconds(5000));
        Prefs::setCommitObserver({});
        Prefs::setWriteBoundaryObserver({});
        PrefsFile::TearDown();
    }
};

TEST_F(PrefsCases, SixtyFourBitValuesReadAsTheNearestInt) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::close();
    struct Case {
        const char* key;
        const char* type;
        const char* value;
        int expected;
    };
    const Case cases[] = {
        {"Coins", "i", "2147483648", INT32_MAX},
        {"Wrapped", "i", "4294969296", INT32_MAX}, // read 2000 when narrowed
        {"Level", "i", "-1000000000000000000", INT32_MIN},
        {"SelectedCar", "i", "4294967297", INT32_MAX}, // read 1 when narrowed
        {"Low", "i", "-2147483649", INT32_MIN},
        {"Top", "i", "9223372036854775807", INT32_MAX},
        {"Bottom", "i", "-9223372036854775808", INT32_MIN},
        {"Exact", "i", "2147483647", INT32_MAX},
        {"Plain", "i", "-12", -12},
        {"Big", "f", "1e300", INT32_MAX},
        {"Small", "f", "-1e300", INT32_MIN},
        {"Half", "f", "2.5", 2},
        // A row whose type was lost reads by the kind of value it holds, so it is not taken for absent.
        {"Untyped", "", "2", 2},
        {"UntypedReal", "", "2.5", 2},
        {"UntypedText", "", "'two'", 99},
    };
    {
        OtherProgram other(file());
        for (const auto& c : cases)
            other.exec(("INSERT INTO prefs(key, type, value) VALUES('" + std::string(c.key) + "', '" + c.type + "', " + c.value + ")").c_str());
    }
    ASSERT_TRUE(Prefs::open(dir.string()));
    for (const auto& c : cases) EXPECT_EQ(Prefs::getInt(c.key, 99), c.expected) << c.key << " = " << c.value;
}

// Another program holds the store while the game starts or writes; once it lets go, nothing is lost.
TEST_F(PrefsCases, ALockHeldWhileStartingOrWritingIsWaitedForAndProgressKept) {
    struct Case {
        const char* what;
        // These statements run in order and leave their transaction open, which is what holds the
        // lock.
        std::vector<const char*> hold;
    };
    const Case cases[] = {
        {"an exclusive lock on the whole file", {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)"}},
        {"a write under way", {"BEGIN IMMEDIATE", "INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture's single folder, so each starts from an empty one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeSave();
        OtherProgram other(file());
        for (const char* sql : c.hold) other.exec(sql);
        int waits = 0;
        // Letting go of the lock from inside the wait makes the timing exact: the store is certain
        // to have met the lock first, and no second thread is needed.
        Prefs::setBusyObserver([&](int) {
            ++waits;
            other.release(); // the other program closes, rolling back its write
        });
        ASSERT_TRUE(Prefs::open(dir.string()));
        Prefs::setInt("Coins", 5000);
        // The count is checked after both the open and the write, since the lock may be met at
        // either.
        EXPECT_GE(waits, 1) << "the lock was met";
        EXPECT_TRUE(Prefs::keepsProgress());
        EXPECT_EQ(Prefs::getInt("Level"), 7);
        Prefs::close();
        // A locked file must not be mistaken for a damaged one and moved aside.
        EXPECT_TRUE(asideFiles(dir).empty());
        // Reopening shows that 5000 reached the file and was not just held in memory.
        ASSERT_TRUE(Prefs::open(dir.string()));
        EXPECT_EQ(Prefs::getInt("Coins"), 5000);
        Prefs::close();
    }
}

// A pipe where the save or its log belongs would hang SQLite's first read for ever, and a link would
// have it write somewhere else: the game plays on an empty store, says so, and leaves both untouched.
TEST_F(PrefsCases, APipeOrALinkWhereTheSaveBelongsIsRefusedAndLeftAsItIs) {
    writeSave();
    fs::rename(file(), dir / "elsewhere.sqlite3");
    const std::string elsewhere = bytesOf(dir / "elsewhere.sqlite3");
    struct Case {
        const char* what;
        std::function<void()> plant;
        fs::path planted;
    };
    const Case cases[] = {
        {"a pipe as the save", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, file()},
        {"a pipe as its log", [&] { ASSERT_EQ(::mkfifo((dir / "prefs.sqlite3-wal").c_str(), 0600), 0); }, dir / "prefs.sqlite3-wal"},
        {"a link to a save elsewhere", [&] { fs::create_symlink(dir / "elsewhere.sqlite3", file()); }, file()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        EXPECT_FALSE(Prefs::open(dir.string()));
        EXPECT_FALSE(Prefs::keepsProgress());
        EXPECT_EQ(Prefs::notice(), "Progress will not be saved this time: the save file is not a regular file.");
        Prefs::setInt("Coins", 1); // played in memory
        EXPECT_EQ(Prefs::getInt("Coins"), 1);
        Prefs::close();
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(c.planted)) || fs::is_symlink(c.planted)) << "left where it was";
        EXPECT_EQ(bytesOf(dir / "elsewhere.sqlite3"), elsewhere);
        EXPECT_TRUE(asideFiles(dir).empty());
        fs::remove(c.planted);
    }
}

// A quit asked for while the start-up waits for another program's lock (SIGTERM) ends the wait at
// once instead of after three tries of five seconds. Run in a child, whose signal state is its own;
// it reports how often the wait went on after the signal.
TEST_F(PrefsCases, AQuitAskedForDuringTheStartUpLockWaitEndsTheWait) {
    writeSave();
    OtherProgram other(file());
    other.exec("PRAGMA locking_mode=EXCLUSIVE");
    other.exec("BEGIN EXCLUSIVE");
    other.exec("INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)");
    pid_t child = ::fork();
    if (child == 0) {
        engine::QuitSignals::install();
        int afterSignal = 0;
        Prefs::setBusyObserver([&](int) {
            if (engine::QuitSignals::received()) ++afterSignal;
            else ::raise(SIGTERM);
        });
        bool kept = Prefs::open(dir.string());
        ::_exit(kept ? 100 : std::min(afterSignal, 99));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the start-up instead of asking it to quit";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "waits after the signal";
}

TEST_F(PrefsCases, AStoreThatStaysLockedIsLeftAloneAndThisRunSaysProgressIsNotKept) {
    writeSave();
    std::string before = bytesOf(file());
    {
        OtherProgram other(file());
        other.exec("PRAGMA locking_mode=EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        other.exec("INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)");
        // The lock is not released during this open, so a short wait keeps the test quick.
        Prefs::setBusyWait(std::chrono::milliseconds(30));
        EXPECT_FALSE(Prefs::open(dir.string()));
        EXPECT_FALSE(Prefs::keepsProgress());
        EXPECT_NE(Prefs::notice().find("in use"), std::string::npos) << Prefs::notice();
        EXPECT_TRUE(engine::Log::contains("is in use by another program"));
        EXPECT_TRUE(engine::Log::contains("progress of this run will not be kept"));
        EXPECT_FALSE(engine::Log::contains("moved it to"));
        Prefs::setInt("Coins", 1); // played in memory
        EXPECT_EQ(Prefs::getInt("Coins"), 1);
        Prefs::close();
        // The other program undoes its insert, so a difference in the bytes compared below could
        // come only from Prefs.
        other.exec("ROLLBACK");
    }
    EXPECT_TRUE(asideFiles(dir).empty());
    EXPECT_EQ(bytesOf(file()), before);
    Prefs::setBusyWait(std::chrono::milliseconds(5000));
    ASSERT_TRUE(Prefs::open(dir.string()));
    // The saved 4242 is back: the 1 set while the store was locked stayed in memory.
    EXPECT_EQ(Prefs::getInt("Coins"), 4242);
}

// The file stops taking writes while the game plays: the values are held in memory (reads see them,
// nothing is half written), the notice says so, and the next try once the file takes writes again
// lands them all, as one main-loop frame does.
TEST_F(PrefsCases, WritesTheFileRefusesAreHeldInMemoryShownAndWrittenWhenItCan) {
    struct Case {
        const char* what;
        std::function<std::function<void()>()> refuse; // returns what gives the file back
        const char* notice;
    };
    const Case cases[] = {
        {"another program's write lock",
         [&] {
             auto other = std::make_shared<OtherProgram>(file());
             other->exec("BEGIN IMMEDIATE");
             other->exec("INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)");
             return std::function<void()>([other] { other->release(); });
         },
         "another program holds the save file"},
        {"a file that may grow no more (as a full disk)",
         [] {
             rlimit before{};
             ::getrlimit(RLIMIT_FSIZE, &before);
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit none{0, before.rlim_max};
             ::setrlimit(RLIMIT_FSIZE, &none);
             return std::function<void()>([before] {
                 ::setrlimit(RLIMIT_FSIZE, &before);
                 ::signal(SIGXFSZ, SIG_DFL);
             });
         },
         "the save file cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeSave();
        ASSERT_TRUE(Prefs::open(dir.string()));
        Prefs::setInt("a", 1);
        std::vector<std::string> commits;
        Prefs::setCommitObserver([&](std::string_view key, std::string_view, bool committed) {
            if (committed) commits.emplace_back(key);
        });
        Prefs::setBusyWait(std::chrono::milliseconds(0));
        const long writes = Prefs::writeCount();
        auto giveBack = c.refuse();
        {
            Prefs::Transaction purchase;
            Prefs::setInt("Coins", 1242);
            Prefs::setInt("CarLock1", 1);
        }
        Prefs::deleteKey("a");
        EXPECT_TRUE(commits.empty());
        EXPECT_EQ(Prefs::writeCount(), writes);
        EXPECT_TRUE(Prefs::writesPending());
        EXPECT_NE(Prefs::notice().find(c.notice), std::string::npos) << Prefs::notice();
        EXPECT_TRUE(engine::Log::contains("saved settings: write failed"));
        EXPECT_EQ(Prefs::getInt("Coins"), 1242);
        EXPECT_EQ(Prefs::getInt("CarLock1"), 1);
        EXPECT_FALSE(Prefs::hasKey("a"));
        EXPECT_FALSE(Prefs::retryPending());
        {
            OtherProgram reader(file());
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(reader.db, "SELECT count(*) FROM prefs WHERE key IN ('CarLock1') OR (key = 'Coins' AND value = 1242)", -1, &st, nullptr);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(st, 0), 0) << "nothing of the purchase is in the file";
            sqlite3_finalize(st);
        }
        giveBack();
        engine::Runtime::step(1 / 60.f);
        EXPECT_FALSE(Prefs::writesPending());
        EXPECT_EQ(Prefs::notice(), "");
        std::sort(commits.begin(), commits.end());
        EXPECT_EQ(commits, (std::vector<std::string>{"CarLock1", "Coins", "a"}));
        EXPECT_EQ(Prefs::writeCount(), writes + 3);
        Prefs::setCommitObserver({});
        Prefs::close();
        ASSERT_TRUE(Prefs::open(dir.string()));
        EXPECT_EQ(Prefs::getInt("Coins"), 1242);
        EXPECT_EQ(Prefs::getInt("CarLock1"), 1);
        EXPECT_EQ(Prefs::getInt("Level"), 7);
        EXPECT_FALSE(Prefs::hasKey("a"));
        Prefs::close();
    }
}

// A lock held longer than the busy wait: the write is tried once a frame and never waits, and the
// notice comes up only once the wait has passed.
TEST_F(PrefsCases, AWriteMeetingALockNeverWaitsAndIsShownOnlyPastTheBusyWait) {
    writeSave();
    ASSERT_TRUE(Prefs::open(dir.string()));
    OtherProgram other(file());
    other.exec("BEGIN IMMEDIATE");
    other.exec("INSERT OR REPLACE INTO prefs VALUES('x', 'i', 1)");
    int tries = 0;
    Prefs::setBusyObserver([&](int) { ++tries; });
    Prefs::setInt("Coins", 5000);
    EXPECT_EQ(tries, 1) << "the write gave up at once instead of waiting for the lock";
    EXPECT_TRUE(Prefs::writesPending());
    EXPECT_EQ(Prefs::notice(), "") << "a lock shorter than the busy wait goes unseen";
    for (int frame = 0; frame < 3; ++frame) engine::Runtime::step(1 / 60.f);
    EXPECT_EQ(tries, 4);
    Prefs::setBusyWait(std::chrono::milliseconds(0));
    engine::Runtime::step(1 / 60.f);
    EXPECT_NE(Prefs::notice().find("another program holds the save file"), std::string::npos) << Prefs::notice();
    other.release();
    engine::Runtime::step(1 / 60.f);
    EXPECT_EQ(Prefs::notice(), "");
    Prefs::close();
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Coins"), 5000);
}

// One player action is one transaction: the observer hears each key as it is made, and of the commit
// only once the outermost scope closes; nested scopes join it.
TEST_F(PrefsCases, ATransactionCommitsItsWritesTogetherWhenItCloses) {
    ASSERT_TRUE(Prefs::open(dir.string()));
    std::vector<std::string> heard;
    Prefs::setCommitObserver([&](std::string_view key, std::string_view value, bool committed) {
        heard.push_back(std::string(committed ? "commit " : "write ") + std::string(key) + "=" + std::string(value));
    });
    std::vector<long> boundaries;
    Prefs::setWriteBoundaryObserver([&](long b) { boundaries.push_back(b); });
    {
        Prefs::Transaction levelEnd;
        Prefs::setInt("Level", 2);
        {
            Prefs::Transaction coins;
            Prefs::setInt("Coins", 500);
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"write Level=2", "write Coins=500"}));
        EXPECT_TRUE(boundaries.empty());
        EXPECT_EQ(Prefs::getInt("Coins"), 500);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"write Level=2", "write Coins=500", "commit Coins=500", "commit Level=2"}));
    // BEGIN, the two statements, COMMIT and the moment after it.
    EXPECT_EQ(boundaries.size(), 5u);
    Prefs::setWriteBoundaryObserver({});
    // A close inside a transaction commits it; the scope closing later leaves the next one whole.
    {
        Prefs::Transaction outlived;
        Prefs::setInt("Coins", 700);
        Prefs::close();
    }
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Coins"), 700);
    heard.clear();
    {
        Prefs::Transaction next;
        Prefs::setInt("Level", 3);
        Prefs::setInt("Coins", 900);
        EXPECT_EQ(heard.size(), 2u) << "nothing commits before the scope closes";
    }
    EXPECT_EQ(heard.size(), 4u);
}

// Another program's commit between two of ours leaves nothing open that would block the next write.
TEST_F(PrefsCases, AnotherConnectionsCommitDoesNotBlockTheNextWrite) {
    writeSave();
    ASSERT_TRUE(Prefs::open(dir.string()));
    Prefs::setBusyWait(std::chrono::milliseconds(0));
    EXPECT_EQ(Prefs::getInt("Coins"), 4242);
    {
        OtherProgram other(file());
        other.exec("INSERT OR REPLACE INTO prefs VALUES('Other', 'i', 1)");
    }
    long writes = Prefs::writeCount();
    Prefs::setInt("Coins", 4300);
    EXPECT_EQ(Prefs::writeCount(), writes + 1);
    EXPECT_FALSE(Prefs::writesPending());
    Prefs::close();
    ASSERT_TRUE(Prefs::open(dir.string()));
    EXPECT_EQ(Prefs::getInt("Coins"), 4300);
    EXPECT_EQ(Prefs::getInt("Other"), 1);
}

TEST_F(PrefsCases, TwoBrokenFilesInOneSecondAreBothKeptAside) {
    const std::string first(4096, 'A'), second(4096, 'B');
    // Each pass overwrites the fresh store left by the one before, so the second broken file
    // appears right after the first.
    for (const auto& junk : {first, second}) {
        { std::ofstream(file(), std::ios::binary) << junk; }
        EXPECT_TRUE(Prefs::open(dir.string()));
        Prefs::close();
    }
    auto aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept{bytesOf(aside[0]), bytesOf(aside[1])};
    // The order of the names need not follow the order of the moves, so contents are compared
    // sorted. Losing or overwriting either file would break the match.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{first, second}));
}

// What a run on a store it cannot write sees: the saved values, that it keeps nothing, and the notice.
std::string playOn(const std::string& dir) {
    bool kept = Prefs::open(dir);
    int coins = Prefs::getInt("Coins"), level = Prefs::getInt("Level");
    Prefs::setInt("Coins", coins + 500); // a reward, kept for this run only
    // Everything is folded into one string because that is all that crosses the pipe. A save with
    // 4242 coins gives after=4742, an empty store after=500.
    std::string seen = "kept=" + std::to_string(kept) + " coins=" + std::to_string(coins) + " level=" + std::to_string(level) +
                       " after=" + std::to_string(Prefs::getInt("Coins")) + " notice=" + Prefs::notice();
    if (engine::Log::contains("moved it to")) seen += " MOVED";
    Prefs::close();
    return seen;
}

TEST_F(PrefsCases, AStoreThatCannotBeWrittenIsPlayedOnAsACopyAndNeverTouched) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool unprivileged;
        // Applied in the child so that the limit ends with it and does not affect later tests; an
        // empty function means no limit.
        std::function<void()> limit; // in the child, before it opens the store
        const char* seen;
    };
    const std::string copyNotice = "notice=Progress will not be saved this time: the save file cannot be written.";
    const Case cases[] = {
        {"a read-only save file", [&] { ::chmod(file().c_str(), 0444); ::chmod(dir.c_str(), 0777); }, true, {},
         "kept=0 coins=4242 level=7 after=4742 "},
        {"a folder that cannot be written", [&] { ::chmod(dir.c_str(), 0555); }, true, {}, "kept=0 coins=4242 level=7 after=4742 "},
        {"no room for the log beside the file (a folder in its place)", [&] { fs::create_directory(dir / "prefs.sqlite3-wal"); },
         false, {}, "kept=0 coins=4242 level=7 after=4742 "},
        {"a full disk", [] {}, false,
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             // A file size limit of zero makes writes to regular files fail as if there were no
             // room. SIGXFSZ is ignored first because by default it would end the process. The
             // pipe is not a regular file, so the result still gets through.
             rlimit none{0, 0};
             ::setrlimit(RLIMIT_FSIZE, &none);
         },
         "kept=0 coins=4242 level=7 after=4742 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(dir.c_str(), 0755);
        // Emptying a folder needs write permission on it, which an earlier case may have removed,
        // so the mode is restored first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeSave();
        c.prepare();
        // Taken after prepare, so it is the exact state the child finds.
        const std::string before = bytesOf(file());
        auto run = [&] {
            if (c.limit) c.limit();
            return playOn(dir.string());
        };
        std::string seen = c.unprivileged ? withoutPrivileges(run) : withoutPrivileges([&] {
            // Root's writes are what the case is about here: no need to drop them.
            return run();
        });
        if (seen.rfind("skip:", 0) == 0) GTEST_SKIP() << seen;
        EXPECT_EQ(seen, c.seen + copyNotice);
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(bytesOf(file()), before);
        EXPECT_TRUE(asideFiles(dir).empty());
    }
}

TEST_F(PrefsCases, AFolderThatCannotBeWrittenStartsEmptyInMemoryAndMakesNoFile) {
    ::chmod(dir.c_str(), 0555);
    std::string seen = withoutPrivileges([&] { return playOn(dir.string()); });
    ::chmod(dir.c_str(), 0755);
    // The folder mode is already restored here, so TearDown can clean up even when the test is
    // skipped.
    if (seen.rfind("skip:", 0) == 0) GTEST_SKIP() << seen;
    EXPECT_EQ(seen, "kept=0 coins=0 level=0 after=500 notice=Progress will not be saved this time: the save folder cannot be written.");
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrefsCases, ABrokenFileThatCannotBeMovedIsLeftAndNotReportedMoved) {
    const std::string junk(4096, 'Z');
    { std::ofstream(file(), std::ios::binary) << junk; }
    ::chmod(file().c_str(), 0666); // the file may be written, its folder not
    ::chmod(dir.c_str(), 0555);
    std::string seen = withoutPrivileges([&] {
        std::string s = playOn(dir.string());
        // The log is captured in the child's memory and the parent cannot see it, so the finding
        // has to travel in the returned string.
        return s + (engine::Log::contains("could not be moved aside") ? " NOT-MOVED" : "");
    });
    ::chmod(dir.c_str(), 0755);
    if (seen.rfind("skip:", 0) == 0) GTEST_SKIP() << seen;
    EXPECT_EQ(seen, "kept=0 coins=0 level=0 after=500 notice=Progress will not be saved: the save file is damaged and cannot be "
                    "moved aside. NOT-MOVED");
    // With nowhere to move the damaged file, the store must leave its bytes as they were and not
    // start a new save over them.
    EXPECT_EQ(bytesOf(file()), junk);
    EXPECT_TRUE(asideFiles(dir).empty());
}

} // namespace
