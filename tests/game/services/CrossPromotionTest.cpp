#include "ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/web/WebRequest.hpp"
#include "game/services/CPData.hpp"
#include "game/services/IconAds.hpp"
#include "game/services/ServicesSettings.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/TestPictures.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game::test {
namespace {

// Adds a picture server and a start-up with chosen promotion data. Test mode and the other
// settings stay as the base fixture leaves them, because only configure is replaced here.
class CrossPromotionTest : public ServicesFixture {
protected:
    // Returns once the promotion lists are settled: it starts the services, waits for the
    // downloads to end and steps two frames. It then waits for canUseKestrel(), so the events
    // counted by the tests fall after analytics is ready.
    void startWithData(std::string data) {
        cpData = std::move(data);
        configure = [this](CSUtility& c) {
            c.GetValuesFromKestrel = false;
            c.EnableOpenAds = false;
            c.SDK_CP_Data = cpData;
        };
        startReady();
        engine::WebRequest::waitIdle();
        step(2);
        stepUntil([] { return CSKestrel::Instance()->canUseKestrel(); });
    }
    // The JSON is put together without escaping, so the arguments must not contain quotes or
    // backslashes. The path is turned into a full address on the loopback server.
    std::string record(const std::string& id, const std::string& package, const std::string& path) {
        return R"({"id": ")" + id + R"(", "package": ")" + package + R"(", "ImageLink": ")" + server.url(path) + R"("})";
    }
    // Keeps the order of the list, so comparing the result checks the order of the promotions as
    // well as their presence.
    static std::vector<std::string> ids(const std::vector<CPTexture>& list) {
        std::vector<std::string> out;
        for (auto& t : list) out.push_back(t.id);
        return out;
    }

    // Belongs to the fixture object, so calling TearDown() and SetUp() by hand does not reset its
    // request count.
    testing_support::LoopbackHttpServer server;
    // The configure callback reads the text through this member when the services start, so it has
    // to outlive startWithData()'s parameter.
    std::string cpData;
};

TEST_F(CrossPromotionTest, PromotionsWithABadPackageOrPictureAreLeftOutWithALogLine) {
    server.set("/a.png", {200, testing_support::pngBytes(8, 4), "image/png"});
    server.set("/big.png", {200, testing_support::pngBytes(5000, 2), "image/png"});
    startWithData(R"({"InterstatialAdsdata": [)" + record("a", "com.brakestorm.derby", "/a.png") + "," +
                  record("gone", "com.brakestorm.derby", "/missing.png") + "," + record("big", "com.brakestorm.derby", "/big.png") +
                  "," + record("evil", "com.x;rm -rf", "/a.png") + "], " + R"("iconAdsdata": [)" +
                  record("i1", "com.brakestorm.stunts", "/a.png") + "]}");
    EXPECT_EQ(ids(cs()->interCPFinalData), std::vector<std::string>{"a"});
    EXPECT_EQ(ids(cs()->IconCPFinalData), std::vector<std::string>{"i1"});
    EXPECT_TRUE(cs()->CPDataReady);
    EXPECT_TRUE(hasLog("Cross-promotion 'evil' dropped: 'com.x;rm -rf' is not a package identifier"));
    EXPECT_TRUE(hasLog("left out: HTTP 404"));
    EXPECT_TRUE(hasLog("left out: refused: the picture is 5000x2, more than 4096x4096"));
    EXPECT_EQ(cs()->interCPFinalData[0].getLink(), game::ServicesSettings::shared().storeAppDetailsPrefix + "com.brakestorm.derby");
}

TEST_F(CrossPromotionTest, ListsAreCutAtTwentyPromotions) {
    server.set("/a.png", {200, testing_support::pngBytes(2, 2), "image/png"});
    std::string list;
    for (int i = 0; i < 25; ++i) {
        if (i > 0) list += ",";
        list += record(fmt::format("p{}", i), "com.brakestorm.derby", "/a.png");
    }
    startWithData(R"({"InterstatialAdsdata": [)" + list + "]}");
    EXPECT_EQ(cs()->interCPFinalData.size(), 20u);
    // The cut comes before the downloads: of 25 entries the last five are never fetched. The
    // entries share one address, yet each used one costs a request of its own.
    EXPECT_EQ(server.requests(), 20);
    EXPECT_TRUE(hasLog("Cross-promotion: 25 panel promotions listed; the first 20 are used"));
}

TEST_F(CrossPromotionTest, DataThatIsTooShortMalformedOrMistypedCountsAsNone) {
    struct Case {
        std::string data;
        std::string line;
    };
    // The first text is valid JSON but too short to count as data, the second breaks off inside a
    // list, and the last two parse but hold a number or an object where a text or a list is
    // expected. Each kind has its own log line.
    const std::vector<Case> cases = {
        {"{\"a\": 12}", "There is no CP Data to load. Check configurations."},
        {"{\"InterstatialAdsdata\": [", "Cross-promotion data ignored: not valid JSON"},
        {R"({"InterstatialAdsdata": [{"id": 5, "package": "com.a.b", "ImageLink": "http://x"}]})",
         "Cross-promotion data ignored: 'id' of an entry of 'InterstatialAdsdata' is not a text"},
        {R"({"iconAdsdata": {"id": "x"}})", "Cross-promotion data ignored: 'iconAdsdata' is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // The framework sets the fixture up once per test, so each case tears down the previous
        // services and starts fresh ones.
        TearDown();
        SetUp();
        startWithData(c.data);
        EXPECT_EQ(countLog(c.line), 1);
        EXPECT_TRUE(cs()->interCPFinalData.empty());
        EXPECT_FALSE(cs()->getIconCPData());
        // The count runs on across the cases, so zero here means that no case so far has asked for
        // a picture.
        EXPECT_EQ(server.requests(), 0);
    }
}

TEST_F(CrossPromotionTest, PanelCloseButtonAppearsAfterThreeRealSecondsAndClosingRunsTheStoredCallback) {
    server.set("/a.png", {200, testing_support::pngBytes(8, 4), "image/png"});
    startWithData(R"({"InterstatialAdsdata": [)" + record("a", "com.brakestorm.derby", "/a.png") + "," +
                  record("b", "com.brakestorm.derby", "/a.png") + "]}");
    int closed = 0;
    inters()->InterAdClosedCallBack = [&] { ++closed; };
    ASSERT_TRUE(cs()->internalShowCPAd());
    EXPECT_TRUE(cs()->CPInter->activeSelf());
    EXPECT_EQ(cs()->CPImage->pixelWidth, 8);
    EXPECT_EQ(engine::EventSink::count("CP_Inter_a_Shown"), 1);
    engine::Time::setTimeScale(0.0001f);
    stepSeconds(2.9);
    EXPECT_FALSE(cs()->crossImage->activeSelf());
    EXPECT_EQ(cs()->timerText->text, "1");
    stepSeconds(0.2);
    EXPECT_TRUE(cs()->crossImage->activeSelf());
    EXPECT_FALSE(cs()->CrossAdTimer->activeSelf());
    engine::Time::setTimeScale(1.0f);
    cs()->CPAdClose->click();
    EXPECT_FALSE(cs()->CPInter->activeSelf());
    EXPECT_EQ(cs()->CpInterIndex, 1);
    EXPECT_EQ(closed, 0);
    step();
    EXPECT_EQ(closed, 1);
    // A tap on the picture works at once: it opens the store page and closes.
    ASSERT_TRUE(cs()->internalShowCPAd());
    cs()->CPImageClickable->getComponent<engine::Button>()->click();
    EXPECT_EQ(engine::EventSink::count("CP_Inter_b_Clicked"), 1);
    EXPECT_EQ(engine::Application::lastOpenedURL(), game::ServicesSettings::shared().storeAppDetailsPrefix + "com.brakestorm.derby");
    EXPECT_EQ(cs()->CpInterIndex, 0);
}

TEST_F(CrossPromotionTest, ClosingThePanelBringsBackOnlyTheBannersTheGameStillWants) {
    server.set("/a.png", {200, testing_support::pngBytes(8, 4), "image/png"});
    startWithData(R"({"InterstatialAdsdata": [)" + record("a", "com.brakestorm.derby", "/a.png") + "]}");
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
    // Waiting until the banner is on screen makes sure that the panel takes away a loaded banner
    // and not a pending request.
    stepUntil([] { return banners()->SimplebannerView && banners()->SimplebannerView->isOnScreen(); });
    // A level ends: the panel takes the interstitial's turn, then the game swaps the top banner for
    // the rectangle behind its dialog.
    ASSERT_TRUE(cs()->internalShowCPAd());
    cs()->hideBanner();
    cs()->showBigBanner(BannerPosition::BottomRight);
    // Longer than the three-second countdown, so the close button is already up when it is
    // clicked.
    stepSeconds(3.2);
    cs()->CPAdClose->click();
    stepSeconds(1);
    EXPECT_FALSE(banners()->bannerBeingShown) << "the top banner the game hid stays hidden";
    ASSERT_TRUE(banners()->BigBannerView);
    EXPECT_TRUE(banners()->BigBannerView->isOnScreen()) << "the rectangle asked for meanwhile comes up";

    // Without a hide meanwhile, the panel's close puts the top banner back as before.
    cs()->hideBigBanner();
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
    stepUntil([] { return banners()->SimplebannerView && banners()->SimplebannerView->isOnScreen(); });
    ASSERT_TRUE(cs()->internalShowCPAd());
    // Opening the panel itself takes this flag down, so the true value after the close shows that
    // the banner was put back and not merely left alone.
    EXPECT_FALSE(banners()->bannerBeingShown);
    stepSeconds(3.2);
    cs()->CPAdClose->click();
    stepSeconds(1);
    EXPECT_TRUE(banners()->bannerBeingShown);
}

TEST_F(CrossPromotionTest, IconsShowDifferentPromotionsAndDisableThemselvesWithoutData) {
    server.set("/a.png", {200, testing_support::pngBytes(4, 4), "image/png"});
    startWithData(R"({"iconAdsdata": [)" + record("i1", "com.brakestorm.derby", "/a.png") + "," +
                  record("i2", "com.brakestorm.stunts", "/a.png") + "]}");
    // The icon gets its promotion while it is being created, since the ids are checked without a
    // frame step in between.
    auto makeIcon = [](const std::string& name) {
        auto* o = engine::SceneManager::activeScene()->createObject(name);
        auto* icon = o->addComponent<IconAds>();
        icon->CPImage = o->addComponent<engine::Image>();
        return icon;
    };
    auto* first = makeIcon("Icon1");
    auto* second = makeIcon("Icon2");
    EXPECT_EQ(first->mData.id, "i1");
    EXPECT_EQ(second->mData.id, "i2");
    EXPECT_EQ(engine::EventSink::count("CP_Icon_i1_Shown") + engine::EventSink::count("CP_Icon_i2_Shown"), 2);
    first->onAdClicked();
    EXPECT_EQ(engine::EventSink::count("CP_Icon_i1_Clicked"), 1);
    // The icon pulses, so its scale is sampled once per frame. Within 25 frames the lowest value
    // must fall between 0.879 and 0.901 and the highest between 0.999 and 1.021, which fails for
    // an icon that stands still.
    std::vector<float> scales;
    for (int i = 0; i < 25; ++i) {
        step();
        scales.push_back(first->scale);
    }
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.89f, 0.011f);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.01f, 0.011f);

    // With the list empty, a new icon finds nothing to show and switches its own game object off.
    cs()->IconCPFinalData.clear();
    auto* third = makeIcon("Icon3");
    EXPECT_FALSE(third->gameObject().activeSelf());
    EXPECT_TRUE(hasLog("CP Icon Data is Null. Returning"));
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// Pictures come from the web or from the game's own assets folder, nothing else on disk.
TEST(PictureSourceTest, OnlyWebAddressesAndFilesInsideTheAssetsAreAccepted) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folders.
    auto root = fs::temp_directory_path() / ("brakestorm-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "cross-promo");
    // This file lies beside the assets folder and really exists, and the symbolic link inside the
    // assets leads to it. The refusals below therefore come from where a path leads and not from a
    // missing file.
    std::ofstream((root / "secret.png").string()) << "x";
    fs::create_symlink(root / "secret.png", root / "assets" / "cross-promo" / "link.png");
    const std::string assets = (root / "assets").string();
    struct Case {
        std::string link;
        bool accepted;
        bool web;
    };
    // The scheme is matched in either case, and a space spoils a web address. A path with ".." is
    // refused even when it ends up inside the assets again. derby.png is never created here, so
    // being accepted does not depend on the file existing.
    const std::vector<Case> cases = {
        {"https://cdn.brakestorm.example/p.png", true, true},
        {"HTTP://cdn.brakestorm.example/p.png", true, true},
        {"https://cdn.brakestorm.example/a b.png", false, false},
        {"cross-promo/derby.png", true, false},
        {"cross-promo/../cross-promo/derby.png", false, false},
        {"../secret.png", false, false},
        {(root / "secret.png").string(), false, false},
        {"file:///etc/passwd", false, false},
        {"cross-promo/link.png", false, false},
        {"", false, false},
    };
    // The checks in this loop do not abort the test, so the temporary folder is removed even after
    // a failed case.
    for (const auto& c : cases) {
        std::string error;
        auto source = pictureSource(c.link, assets, error);
        EXPECT_EQ(source.has_value(), c.accepted) << c.link << ": " << error;
        if (source) {
            EXPECT_EQ(source->web, c.web) << c.link;
        } else {
            EXPECT_FALSE(error.empty()) << c.link;
        }
    }
    fs::remove_all(root);
}

TEST(PackageIdentifierTest, OnlyDottedNamesOfLettersDigitsAndUnderscoresPass) {
    // A name needs at least two parts joined by single dots, and no part may be empty or start
    // with a digit. So "a.b" passes, while "com", "com..a" and "com.1a" do not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"com.brakestorm.derby", true}, {"a.b", true},    {"com.a_b9.C", true}, {"com", false},
        {"com.", false},                {".com.a", false}, {"com..a", false},   {"1com.a", false},
        {"com.1a", false},              {"com.a-b", false}, {"", false},        {"com.a b", false},
        {"com.a/../b", false},
    };
    for (const auto& [package, ok] : cases) EXPECT_EQ(isPackageIdentifier(package), ok) << package;
}

} // namespace
} // namespace game::test
