#include "engine/core/MainThread.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/web/WebRequest.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::reset(); }
    void TearDown() override { engine::Runtime::reset(); }

    // Downloads `url` as a picture and hands back what the completion received on the main thread.
    engine::WebPicture fetch(const std::string& url) {
        std::optional<engine::WebPicture> got;
        engine::WebRequest::getPicture(url, [&](engine::WebPicture p) { got = std::move(p); });
        EXPECT_FALSE(got) << "the completion never runs inside the call";
        engine::WebRequest::waitIdle();
        engine::Runtime::step(1.0f / 60.0f);
        EXPECT_TRUE(got);
        return got ? *got : engine::WebPicture{};
    }

    testing_support::LoopbackHttpServer server;
};

TEST_F(WebRequestTest, PictureDownloadDecodesOrRefusesWithAReason) {
    server.set("/ok.png", {200, testing_support::pngBytes(3, 2), "image/png"});
    server.set("/wide.png", {200, testing_support::pngBytes(4097, 1), "image/png"});
    server.set("/huge.bin", {200, std::string(engine::WebRequest::kMaxPictureBytes + 1, 'x'), "image/png"});
    server.set("/text.png", {200, "<html>not a picture</html>", "text/html"});
    struct Case {
        std::string url;
        bool ok;
        std::string error;
    };
    const std::vector<Case> cases = {
        {server.url("/ok.png"), true, ""},
        {server.url("/missing.png"), false, "HTTP 404"},
        {server.url("/wide.png"), false, "refused: the picture is 4097x1, more than 4096x4096"},
        {server.url("/huge.bin"), false, "refused: the answer is larger than 4194304 bytes"},
        {server.url("/text.png"), false, "refused: not a picture that can be decoded"},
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
            ASSERT_EQ(p.rgba.size(), 24u);
            EXPECT_EQ(p.rgba[0], 200);
        }
    }
}

TEST_F(WebRequestTest, ResultsOfTransfersStartedBeforeAResetAreDropped) {
    server.set("/ok.png", {200, testing_support::pngBytes(1, 1), "image/png"});
    bool called = false;
    engine::WebRequest::getPicture(server.url("/ok.png"), [&](engine::WebPicture) { called = true; });
    engine::WebRequest::waitIdle();
    engine::Runtime::reset();
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

} // namespace
