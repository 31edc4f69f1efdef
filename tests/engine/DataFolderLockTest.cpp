#include "engine/platform/DataFolderLock.hpp"
#include "support/WithoutPrivileges.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::DataFolderLock;

namespace {

struct DataFolderLockTest : ::testing::Test {
    fs::path dir, runtime;
    void SetUp() override {
        const std::string name = std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("folder-lock-" + name);
        runtime = fs::temp_directory_path() / ("folder-lock-runtime-" + name);
        for (const auto& d : {dir, runtime}) {
            fs::remove_all(d);
            fs::create_directories(d);
        }
        ::chmod(runtime.c_str(), 0777);
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        fs::remove_all(runtime);
    }
};

// Whatever stands where the lock file should be, a second copy meets the first: the folder itself is
// locked in its place.
TEST_F(DataFolderLockTest, ALockFileThatCannotBeUsedStillKeepsASecondCopyOut) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path&);
        const char* problem;
    };
    const Case cases[] = {
        {"nothing in the way", [](const fs::path&) {}, ""},
        {"a dangling symbolic link", [](const fs::path& f) { fs::create_symlink("/nonexistent/brakestorm.lock", f); }, "it is a symbolic link"},
        {"a named pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "brakestorm.lock");
        c.plant(dir / "brakestorm.lock");
        DataFolderLock first(dir.string());
        ASSERT_EQ(first.state(), DataFolderLock::State::Held);
        EXPECT_EQ(first.problem(), c.problem);
        EXPECT_EQ(first.standIn(), *c.problem ? dir.string() : "");
        DataFolderLock second(dir.string());
        EXPECT_EQ(second.state(), DataFolderLock::State::Taken);
    }
}

// A copy that can open neither the lock file nor the folder locks a file named after the folder in
// XDG_RUNTIME_DIR; with no such folder either it is refused, and says why the lock file would not do.
TEST_F(DataFolderLockTest, WithNothingElseToLockTheRuntimeFolderStandsInOrTheStartIsRefused) {
    fs::create_symlink("/nonexistent/brakestorm.lock", dir / "brakestorm.lock");
    ::chmod(dir.c_str(), 0333); // no reading: the folder cannot be opened to lock it
    std::string seen = withoutPrivileges([&] {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::string out;
        {
            DataFolderLock alone(dir.string());
            out += "without=" + std::to_string(int(alone.state())) + " (" + alone.problem() + ")";
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        DataFolderLock first(dir.string());
        DataFolderLock second(dir.string());
        out += " first=" + std::to_string(int(first.state())) + " second=" + std::to_string(int(second.state()));
        out += first.standIn().rfind(runtime.string() + "/brakestorm-", 0) == 0 ? " in the runtime folder" : " elsewhere: " + first.standIn();
        return out;
    });
    if (seen.rfind("skip:", 0) == 0) GTEST_SKIP() << seen;
    const auto refused = std::to_string(int(DataFolderLock::State::Refused)), held = std::to_string(int(DataFolderLock::State::Held)),
               taken = std::to_string(int(DataFolderLock::State::Taken));
    EXPECT_EQ(seen, "without=" + refused + " (it is a symbolic link) first=" + held + " second=" + taken + " in the runtime folder");
}

} // namespace
