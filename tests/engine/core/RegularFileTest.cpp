#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/platform/JsonFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::RegularFile;
using Links = RegularFile::Links;

namespace {

struct RegularFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("regular-file-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// What stands at a file's place decides what a read gives: a pipe with no writer (which would block an
// ordinary open for ever), a folder or a device is refused at once, a link only where links are refused.
TEST_F(RegularFileTest, OnlyRegularFilesAreReadAndLinksOnlyWhereTheyAreFollowed) {
    write("plain.json", "{\"a\": 1}");
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.json");
    fs::create_symlink(dir / "plain.json", dir / "link.json");
    struct Case {
        std::string path;
        Links links;
        const char* error; // empty: read
    };
    const Case cases[] = {
        {(dir / "plain.json").string(), Links::Refuse, ""},
        {(dir / "link.json").string(), Links::Follow, ""},
        {(dir / "link.json").string(), Links::Refuse, "is a symbolic link; the game does not follow links in its data folder"},
        {(dir / "pipe.json").string(), Links::Follow, "is a named pipe, not a regular file; it is not used"},
        {(dir / "folder.json").string(), Links::Follow, "is a folder, not a regular file; it is not used"},
        {"/dev/zero", Links::Follow, "is a device, not a regular file; it is not used"},
        {(dir / "missing.json").string(), Links::Follow, "cannot read "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto text = RegularFile::read(c.path, 1024, error, c.links);
        if (!*c.error) {
            ASSERT_TRUE(text) << error;
            EXPECT_EQ(*text, "{\"a\": 1}");
        } else {
            EXPECT_FALSE(text);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(RegularFile::refusal(c.path, c.links).empty(), c.path.find("missing") != std::string::npos);
        }
    }
    std::string error;
    EXPECT_FALSE(RegularFile::read((dir / "plain.json").string(), 7, error));
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
}

// A link planted where the game keeps a file is never written through: appending refuses it, and a
// replacement takes the link's place while the file it pointed to keeps every byte.
TEST_F(RegularFileTest, WritesNeverGoThroughALink) {
    auto target = write("elsewhere.txt", "precious\n");
    fs::create_symlink(target, dir / "kept.log");
    std::string error;
    EXPECT_EQ(RegularFile::openAppend((dir / "kept.log").string(), error), -1);
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    ASSERT_TRUE(RegularFile::replace((dir / "kept.log").string(), "new\n", error)) << error;
    EXPECT_EQ(contents(target), "precious\n");
    EXPECT_FALSE(fs::is_symlink(dir / "kept.log"));
    EXPECT_EQ(contents(dir / "kept.log"), "new\n");
    int fd = RegularFile::openAppend((dir / "kept.log").string(), error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(::write(fd, "more\n", 5), 5);
    ::close(fd);
    EXPECT_EQ(contents(dir / "kept.log"), "new\nmore\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// The log is opened the same way, and moves aside at its cap so a long run cannot fill the disk.
TEST_F(RegularFileTest, TheLogRefusesALinkAndRotatesAtItsCap) {
    auto target = write("elsewhere.txt", "precious\n");
    fs::create_symlink(target, dir / "brakestorm.log");
    engine::Log::openFile((dir / "brakestorm.log").string());
    engine::Log::info("a line that must not reach the link's target");
    engine::Log::closeFile();
    EXPECT_EQ(contents(target), "precious\n");

    fs::remove(dir / "brakestorm.log");
    engine::Log::setRotateBytes(1000);
    engine::Log::openFile((dir / "brakestorm.log").string(), "---- start of run 1");
    for (int i = 0; i < 100; ++i) engine::Log::info("line " + std::to_string(i) + " of a long run, about forty bytes");
    engine::Log::closeFile();
    engine::Log::setRotateBytes(engine::Log::kRotateBytes);
    // The log and the two before it, none over the cap; the one before those is gone.
    for (const char* name : {"brakestorm.log", "brakestorm.log.1", "brakestorm.log.2"})
        EXPECT_LE(fs::file_size(dir / name), 1000u) << name;
    EXPECT_FALSE(fs::exists(dir / "brakestorm.log.3"));
    EXPECT_NE(contents(dir / "brakestorm.log").find("line 99 "), std::string::npos);
    EXPECT_EQ(contents(dir / "brakestorm.log.2").find("line 0 "), std::string::npos) << "dropped with the oldest file";
}

// Each line in the file is one event with its UTC time; a start writes its marker first, and a line
// break inside a message cannot make a second line.
TEST_F(RegularFileTest, TheLogWritesOneTimedLinePerEventAfterTheStartMarker) {
    EXPECT_EQ(engine::Log::timestamp(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(engine::Log::timestamp(1798489862123), "2026-12-28T20:31:02.123Z");
    EXPECT_EQ(engine::Log::timestamp(-1), "1969-12-31T23:59:59.999Z");

    { std::ofstream(dir / "brakestorm.log") << "an earlier run's line\n"; }
    engine::Log::openFile((dir / "brakestorm.log").string(), "---- Brakestorm started, run abc");
    engine::Log::info("first");
    engine::Log::warning("two\nlines\r\x01");
    engine::Log::closeFile();
    std::istringstream lines(contents(dir / "brakestorm.log"));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 4u) << contents(dir / "brakestorm.log");
    EXPECT_EQ(got[0], "an earlier run's line") << "appended, never truncated";
    const std::string stamp = "YYYY-MM-DDTHH:MM:SS.mmmZ ";
    const std::string expected[] = {"---- Brakestorm started, run abc", "first", "WARNING: two\\nlines\\r?"};
    for (size_t i = 1; i < got.size(); ++i) {
        ASSERT_GT(got[i].size(), stamp.size()) << got[i];
        EXPECT_EQ(got[i].substr(stamp.size()), expected[i - 1]);
        EXPECT_EQ(got[i][10], 'T');
        EXPECT_EQ(got[i].substr(stamp.size() - 2, 2), "Z ");
    }
    EXPECT_TRUE(engine::Log::contains("two\nlines")) << "the capture keeps the message as it was";
}

// Every copy, dump or walk of a document recurses a level at a time: a document nested deeper than the
// cap is refused before it is parsed, whatever its size, while brackets inside texts do not count.
TEST_F(RegularFileTest, JsonNestedDeeperThanTheCapIsRefusedBeforeParsing) {
    const int cap = engine::JsonFile::kMaxDepth;
    auto nested = [](int depth) { return std::string(size_t(depth), '[').append("1").append(size_t(depth), ']'); };
    std::string error;
    EXPECT_TRUE(engine::JsonFile::parse(nested(cap), error)) << error;
    EXPECT_FALSE(engine::JsonFile::parse(nested(cap + 1), error));
    EXPECT_EQ(error, "nested deeper than 32 levels");
    std::string quoted = "{\"text\": \"";
    quoted.append(1000, '[').append("\\\"{\"}");
    EXPECT_TRUE(engine::JsonFile::parse(quoted, error)) << error;
    EXPECT_FALSE(engine::JsonFile::parse("{\"a\": ", error));
    EXPECT_EQ(error, "not valid JSON");
    // 300,000 levels: refused, where a copy of it once overflowed the stack.
    auto deep = write("deep.json", std::string("{\"values\": ").append(nested(300000)).append("}"));
    EXPECT_FALSE(engine::JsonFile::read(deep.string(), error));
    EXPECT_EQ(error, deep.string() + " is nested deeper than 32 levels");
}

} // namespace
