#include "engine/core/MainThread.hpp"
#include "engine/Runtime.hpp"
#include "engine/web/WebRequest.hpp"
#include "engine/core/Log.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/SilentHttpHost.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    // Each test ends its own transfers (a reset only drops their results): one still hanging would be
    // counted by the next test's shutdown when the binary runs whole.
    void SetUp() override {
        engine::WebRequest::shutdown();
        engine::Runtime::reset();
    }
    void TearDown() override {
        engine::WebRequest::shutdown();
        engine::Runtime::reset();
    }

    // Downloads `url` as a picture and hands back what the completion received on the main thread.
    engine::WebPicture fetch(const std::string& url) {
        std::optional<engine::WebPicture> got;
        engine::WebRequest::getPicture(url, [&](engine::WebPicture p) { got = std::move(p); });
        EXPECT_FALSE(got) << "the completion never runs inside the call";
        // Waiting only finishes the transfer; the step after it runs the completion. In the other
        // order the frame could pass before the result is there.
        engine::WebRequest::waitIdle();
        engine::Runtime::step(1.0f / 60.0f);
        EXPECT_TRUE(got);
        // A failed EXPECT does not leave the function, so an absent result has to become a default
        // picture here instead of being read from an empty optional.
        return got ? *got : engine::WebPicture{};
    }

    testing_support::LoopbackHttpServer server;
};

TEST_F(WebRequestTest, PictureDownloadDecodesOrRefusesWithAReason) {
    server.set("/ok.png", {200, testing_support::pngBytes(3, 2), "image/png"});
    // One pixel over the limit on one side only. The picture is tiny in total, so the refusal must
    // come from looking at each side and not at the area.
    server.set("/wide.png", {200, testing_support::pngBytes(4097, 1), "image/png"});
    // One byte over the limit. The content is no picture either, yet the expected reason is the
    // size, so the size check has to come before decoding.
    server.set("/huge.bin", {200, std::string(engine::WebRequest::kMaxPictureBytes + 1, 'x'), "image/png"});
    server.set("/text.png", {200, "<html>not a picture</html>", "text/html"});
    // A valid 1x1 GIF: only PNG and JPEG are decoded.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
                                 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                                 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The array contains zero bytes, so its length is passed explicitly; a string built from the
    // pointer alone would end at the first of them.
    server.set("/one.gif", {200, std::string(reinterpret_cast<const char*>(gif), sizeof gif), "image/gif"});
    struct Case {
        std::string url;
        bool ok;
        std::string error;
    };
    // The reasons are compared word for word, so a change of wording or of a limit in the engine
    // has to be repeated here. The last four cases fail on the address itself: a space, two other
    // schemes and an empty host.
    const std::vector<Case> cases = {
        {server.url("/ok.png"), true, ""},
        {server.url("/missing.png"), false, "HTTP 404"},
        {server.url("/wide.png"), false, "refused: the picture is 4097x1, more than 4096x4096"},
        {server.url("/huge.bin"), false, "refused: the answer is larger than 4194304 bytes"},
        {server.url("/text.png"), false, "refused: not a PNG or JPEG picture"},
        {server.url("/one.gif"), false, "refused: not a PNG or JPEG picture"},
        {"http://127.0.0.1/a b.png", false, "refused: not an http or https address"},
        {"ftp://127.0.0.1/ok.png", false, "refused: not an http or https address"},
        {"file:///etc/passwd", false, "refused: not an http or https address"},
        {"http://", false, "refused: not an http or https address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto p = fetch(c.url);
        EXPECT_EQ(p.ok, c.ok);
        EXPECT_EQ(p.error, c.error);
        if (c.ok) {
            EXPECT_EQ(p.width, 3);
            EXPECT_EQ(p.height, 2);
            // 3 x 2 pixels with 4 bytes each are 24. This is an ASSERT because the next line reads
            // the first byte and must not run on an empty buffer.
            ASSERT_EQ(p.rgba.size(), 24u);
            EXPECT_EQ(p.rgba[0], 200);
        }
    }
}

// Transfers running at the reset and those still waiting in the lane's queue are both dropped: the
// marker is taken when a job is queued.
TEST_F(WebRequestTest, ResultsOfTransfersStartedBeforeAResetAreDropped) {
    server.set("/ok.png", {200, testing_support::pngBytes(1, 1), "image/png"});
    // Holding the answers back keeps the transfers open, so none can finish before the reset.
    server.hold(true);
    int called = 0;
    // One more than a lane runs at a time, so at least one job is still queued when the reset
    // comes.
    const int jobs = engine::WebRequest::kTransfersPerLane + 1;
    for (int i = 0; i < jobs; ++i) engine::WebRequest::getPicture(server.url("/ok.png"), [&](engine::WebPicture) { ++called; });
    // Without this wait the reset could come before any transfer had reached the server, and the
    // running case would go untested.
    server.waitForRequests(1);
    engine::Runtime::reset();
    // The answers are let go only after the reset. The old transfers can then finish, which
    // waitIdle needs, and their results arrive too late to count.
    server.hold(false);
    engine::WebRequest::waitIdle();
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_EQ(called, 0);
    // What is queued after the reset is delivered.
    EXPECT_TRUE(fetch(server.url("/ok.png")).ok);
}

TEST_F(WebRequestTest, SettingsArriveWhilePictureHostsHang) {
    // Two silent hosts keep two picture transfers open for the whole test, so the settings can
    // arrive only if they do not queue behind pictures.
    testing_support::SilentHttpHost slow1, slow2;
    server.set("/settings.json", {200, R"({"SDKTestMode": false})", "application/json"});
    int pictures = 0;
    engine::WebRequest::getPicture(slow1.url("/a.png"), [&](engine::WebPicture) { ++pictures; });
    engine::WebRequest::getPicture(slow2.url("/b.png"), [&](engine::WebPicture) { ++pictures; });
    std::optional<engine::WebResponse> settings;
    engine::WebRequest::get(server.url("/settings.json"), {}, [&](engine::WebResponse r) { settings = std::move(r); });
    // Waits for the settings lane alone; a wait that included the pictures would last as long as
    // the silent hosts do.
    engine::WebRequest::waitIdle(engine::WebRequest::Lane::Settings);
    engine::Runtime::step(1.0f / 60.0f);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->ok);
    EXPECT_EQ(settings->body, R"({"SDKTestMode": false})");
    EXPECT_EQ(engine::WebRequest::pending(engine::WebRequest::Lane::Pictures), 2) << "both picture hosts still hang";
    EXPECT_EQ(pictures, 0);
}

// Quitting aborts a hanging transfer at once (the time it takes is in `make bench`), and its completion
// never runs; the lanes start again on the next request.
TEST_F(WebRequestTest, ShutdownAbortsHangingTransfersWithoutCompletions) {
    testing_support::SilentHttpHost slow;
    int called = 0;
    engine::WebRequest::getPicture(slow.url("/a.png"), [&](engine::WebPicture) { ++called; });
    engine::WebRequest::get(slow.url("/settings.json"), {}, [&](engine::WebResponse) { ++called; });
    // One transfer hangs in each lane, so the count of 2 shows that shutdown covers both.
    EXPECT_EQ(engine::WebRequest::shutdown(), 2);
    EXPECT_EQ(engine::WebRequest::pending(engine::WebRequest::Lane::Pictures), 0);
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(engine::Log::contains("downloads: 2 unfinished transfer(s) aborted at quit"));
    // A second call finds nothing left to abort and returns 0, so calling shutdown again does no
    // harm to the count.
    EXPECT_EQ(engine::WebRequest::shutdown(), 0);
    server.set("/ok.png", {200, testing_support::pngBytes(2, 2), "image/png"});
    EXPECT_TRUE(fetch(server.url("/ok.png")).ok);
}

TEST_F(WebRequestTest, PictureFilesArriveOnTheNextFrame) {
    // The process id in the folder name keeps test runs going on at the same time from sharing or
    // deleting each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("brakestorm-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = testing_support::pngBytes(3, 2);
    // The stream is a temporary: it closes at the end of this statement, so the bytes are in the
    // file before it is read.
    std::ofstream((dir / "a.png").string(), std::ios::binary) << png;
    // Unlike fetch() there is no waitIdle here: a single step has to be enough, for a good file
    // and for one that cannot be read alike.
    auto read = [](const std::string& path) {
        std::optional<engine::WebPicture> got;
        engine::WebRequest::readPicture(path, [&](engine::WebPicture p) { got = std::move(p); });
        EXPECT_FALSE(got.has_value());
        engine::Runtime::step(1.0f / 60.0f);
        EXPECT_TRUE(got.has_value());
        return got.value_or(engine::WebPicture{});
    };
    auto ok = read((dir / "a.png").string());
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.width, 3);
    auto missing = read((dir / "missing.png").string());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "cannot read " + (dir / "missing.png").string());
    std::filesystem::remove_all(dir);
}

// A PNG signature and header of the given size and bit depth (RGBA), with a placeholder where the
// pixels go: enough for every check made before the decoder runs.
std::string pngHeaderOnly(uint32_t width, uint32_t height, unsigned char depth) {
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto chunk = [&](const std::string& type, const std::string& data) { return be32(uint32_t(data.size())) + type + data + be32(crc(type + data)); };
    std::string ihdr = be32(width) + be32(height) + std::string{char(depth), 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string(16, '\0')) + chunk("IEND", "");
}

// What a picture costs is judged from its header before a byte is decoded: a 16-bit picture counts its
// decoder's 16-bit copy as well as the 8-bit picture kept, and a budget shared by several pictures (the
// cross-promotion's 48 MiB) refuses the one that would not fit instead of decoding it first.
TEST_F(WebRequestTest, APicturesCostIsJudgedFromItsHeaderBeforeDecoding) {
    auto big16 = engine::WebRequest::decodePicture(pngHeaderOnly(4096, 4096, 16));
    EXPECT_FALSE(big16.ok);
    EXPECT_EQ(big16.error, "refused: decoding the 4096x4096 picture would take 192 MiB, more than 64");
    auto zero = engine::WebRequest::decodePicture(pngHeaderOnly(0, 16, 8));
    EXPECT_FALSE(zero.ok);

    engine::PictureBudget budget(100 * 1024);
    const auto picture = testing_support::pngBytes(100, 100); // 40,000 bytes decoded
    EXPECT_TRUE(engine::WebRequest::decodePicture(picture, &budget).ok);
    EXPECT_TRUE(engine::WebRequest::decodePicture(picture, &budget).ok);
    EXPECT_EQ(budget.used(), 80000u);
    auto third = engine::WebRequest::decodePicture(picture, &budget);
    EXPECT_FALSE(third.ok);
    EXPECT_EQ(third.error, "refused: the pictures already take 0.1 of 0.1 MiB");
    EXPECT_EQ(budget.used(), 80000u) << "a refused picture takes nothing";
    auto broken = picture.substr(0, picture.size() / 2);
    engine::PictureBudget roomy(1 << 20);
    EXPECT_FALSE(engine::WebRequest::decodePicture(broken, &roomy).ok);
    EXPECT_EQ(roomy.used(), 0u) << "a picture that does not decode gives its share back";
}

// Pictures the system's decoder mishandles are refused before it sees them (each found by the picture
// fuzz target and kept in its corpus): a JPEG whose Huffman table lists more than 256 codes made it write
// past its table (also after a run of 0xFF before the start-of-image mark, which it skips), and a PNG
// chunk declaring more bytes than the file holds made it allocate that much (2 GiB for 83 bytes).
TEST_F(WebRequestTest, PicturesTheDecoderMishandlesAreRefusedBeforeDecoding) {
    auto corpus = [](const char* name) {
        std::ifstream in(std::string(BRAKESTORM_SOURCE_DIR) + "/fuzz/corpus/FuzzPicture/" + name, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::pair<const char*, const char*> cases[] = {
        {"found-jpeg-huffman-table-of-257-codes.jpg", "refused: the picture does not decode (a Huffman table of more than 256 codes)"},
        {"found-jpeg-huffman-table-after-padding.jpg", "refused: the picture does not decode (a Huffman table of more than 256 codes)"},
        {"found-png-chunk-longer-than-file.png", "refused: the picture does not decode (a chunk longer than the file)"},
    };
    for (const auto& [name, error] : cases) {
        auto bytes = corpus(name);
        ASSERT_FALSE(bytes.empty()) << name;
        auto refused = engine::WebRequest::decodePicture(bytes);
        EXPECT_FALSE(refused.ok) << name;
        EXPECT_EQ(refused.error, error) << name;
    }
    for (const char* name : {"valid-baseline.jpg", "valid-16-bit.png", "valid-crate-crush.png"}) {
        auto decoded = engine::WebRequest::decodePicture(corpus(name));
        EXPECT_TRUE(decoded.ok) << name << ": " << decoded.error;
    }
}

} // namespace
