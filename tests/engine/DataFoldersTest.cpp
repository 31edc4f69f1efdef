#include "engine/platform/DataFolders.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct DataFoldersTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("data-folders-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    static unsigned mode(const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Where each file goes for each environment: the base folder variables win when absolute, a relative
// one counts as unset, HOME gives the usual folders, and with neither nothing is kept on disk (never
// the working folder); --data-dir puts all three in one.
TEST_F(DataFoldersTest, EachFolderComesFromItsVariableOrHomeAndRelativeValuesAreIgnored) {
    const std::string home = (root / "home").string(), xdg = (root / "xdg").string();
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::string requested, data, state, cache;
        bool notice;
    };
    const Case cases[] = {
        {"HOME only", {{"HOME", home}}, "", home + "/.local/share/brakestorm", home + "/.local/state/brakestorm",
         home + "/.cache/brakestorm", false},
        {"every variable absolute",
         {{"HOME", home}, {"XDG_DATA_HOME", xdg + "/d"}, {"XDG_STATE_HOME", xdg + "/s"}, {"XDG_CACHE_HOME", xdg + "/c"}}, "",
         xdg + "/d/brakestorm", xdg + "/s/brakestorm", xdg + "/c/brakestorm", false},
        {"relative variables", {{"HOME", home}, {"XDG_DATA_HOME", "rel/d"}, {"XDG_STATE_HOME", "s"}, {"XDG_CACHE_HOME", ""}},
         "", home + "/.local/share/brakestorm", home + "/.local/state/brakestorm", home + "/.cache/brakestorm", false},
        {"no HOME, one variable", {{"XDG_STATE_HOME", xdg + "/s"}}, "", "", xdg + "/s/brakestorm", "", true},
        {"no HOME", {{"XDG_DATA_HOME", "d"}}, "", "", "", "", true},
        {"a relative HOME", {{"HOME", "somewhere"}}, "", "", "", "", true},
        {"--data-dir", {}, (root / "one").string(), (root / "one").string(), (root / "one").string(), (root / "one").string(), false},
    };
    const fs::path workingFolder = fs::current_path();
    const auto before = std::distance(fs::directory_iterator(workingFolder), {});
    for (const auto& c : cases) {
        std::string error, notice;
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        auto f = engine::DataFolders::resolve(c.requested, error, notice, env);
        ASSERT_TRUE(f) << c.what << ": " << error;
        EXPECT_EQ(f->data, c.data) << c.what;
        EXPECT_EQ(f->state, c.state) << c.what;
        EXPECT_EQ(f->cache, c.cache) << c.what;
        EXPECT_EQ(!notice.empty(), c.notice) << c.what << ": " << notice;
        for (const auto& dir : f->distinct()) EXPECT_EQ(mode(dir), 0700u) << c.what << ": " << dir;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(workingFolder), {}), before) << "nothing made in the working folder";
    EXPECT_EQ(mode(home + "/.local/state"), 0700u) << "a base folder made here is private";
    EXPECT_EQ(mode(home + "/.local"), 0755u);
}

// The earlier layout kept the log, analytics and cache beside the save: each is copied to its new
// folder once and the old file stays; one already in the new place, or a link, is left alone.
TEST_F(DataFoldersTest, TheEarlierLayoutIsCopiedAndKept) {
    engine::DataFolders f{(root / "data").string(), (root / "state").string(), (root / "cache").string()};
    for (const auto& d : f.distinct()) fs::create_directories(d);
    auto put = [](const fs::path& p, const char* text) { std::ofstream(p, std::ios::binary) << text; };
    put(root / "data" / "brakestorm.log", "old log\n");
    put(root / "data" / "analytics.jsonl", "{\"old\":1}\n");
    put(root / "data" / "remote-config-cache.json", "{\"cache\":1}\n");
    put(root / "data" / "prefs.sqlite3", "the save");
    put(root / "elsewhere", "not the game's");
    fs::create_symlink(root / "elsewhere", root / "data" / "analytics.1.jsonl");
    put(root / "state" / "brakestorm.log.1", "newer already\n");
    put(root / "data" / "brakestorm.log.1", "older\n");

    auto copied = f.adoptEarlierLayout();
    EXPECT_EQ(copied.size(), 3u);
    EXPECT_EQ(contents(root / "state" / "brakestorm.log"), "old log\n");
    EXPECT_EQ(contents(root / "state" / "analytics.jsonl"), "{\"old\":1}\n");
    EXPECT_EQ(contents(root / "cache" / "remote-config-cache.json"), "{\"cache\":1}\n");
    EXPECT_EQ(contents(root / "state" / "brakestorm.log.1"), "newer already\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "state" / "analytics.1.jsonl")));
    EXPECT_FALSE(fs::exists(root / "state" / "prefs.sqlite3")) << "the save stays where it is";
    for (const char* kept : {"brakestorm.log", "analytics.jsonl", "remote-config-cache.json", "prefs.sqlite3"})
        EXPECT_TRUE(fs::is_regular_file(root / "data" / kept)) << kept;

    put(root / "data" / "brakestorm.log", "changed\n");
    EXPECT_TRUE(f.adoptEarlierLayout().empty()) << "copied once";
    EXPECT_EQ(contents(root / "state" / "brakestorm.log"), "old log\n");

    const engine::DataFolders one{(root / "one").string(), (root / "one").string(), (root / "one").string()};
    EXPECT_TRUE(one.adoptEarlierLayout().empty());
}

} // namespace
