#include "ServicesFixture.hpp"

#include "engine/web/WebRequest.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "support/LoopbackHttpServer.hpp"

#include <filesystem>
#include <fstream>

namespace game::test {
namespace {

class RemoteSettingsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        server = std::make_unique<testing_support::LoopbackHttpServer>();
    }
    void TearDown() override {
        server.reset();
        ServicesFixture::TearDown();
    }
    // Serves `body` as the remote settings; open adverts off so start-up ends at the apply step.
    void serve(int status, std::string body) {
        server->set("/remote.json", {status, std::move(body), "application/json"});
        configure = [this](CSUtility& c) {
            c.RemoteSettingsAddress = server->url("/remote.json");
            c.EnableOpenAds = false;
        };
    }
    // Starts up to the apply step (or its failure), letting the download finish between frames.
    void startAndFetch() {
        startSplash();
        cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
        for (int i = 0; i < 600 && !hasLog("KestrelFetchData:Complete") && !inMenu(); ++i) {
            step();
            engine::WebRequest::waitIdle();
        }
    }
    static bool inMenu() { return engine::SceneManager::activeSceneName() == "MainMenu"; }

    std::unique_ptr<testing_support::LoopbackHttpServer> server;
};

TEST_F(RemoteSettingsTest, RemoteValuesAreAppliedOnceWithOneSummaryLine) {
    serve(200, R"({"SDKmaxWaitToShowOpenAd": 12, "SDKCrossPromoCount": 3, "SDKEnableCrossPromoIcon": false,
                   "SDK_adTimerInter": 45})");
    startAndFetch();
    EXPECT_EQ(openAds()->maxWaitToShowOpenAd, 12.0f);
    EXPECT_EQ(cs()->CrossPromoCount, 3);
    EXPECT_FALSE(cs()->EnableCrossPromoIcon);
    EXPECT_EQ(cs()->adTimerInter, 45);
    EXPECT_TRUE(cs()->canShowInterBecauseOfTimeCheck()) << "the apply step opens the interval at once";
    stepUntil(inMenu, 2.0);
    step(30);
    auto summary = layerLines("KestrelFetchData:Complete: EnableLogs:");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0],
              "KestrelFetchData:Complete: EnableLogs:True TestMode:True UTI:True MoreBanner: False EnableCP: True "
              "CrossPromoCount: 3 MultipleOpenAds: True QC: False OAds:False CPICN: FalseAdTimer: 45S isBannerAdaptiveTrue "
              "enableKestrelLogs:True maxWaitToShowOpenAd:12 EnableReview:TrueUserReviewLevelNo:5");
}

TEST_F(RemoteSettingsTest, WithoutRemoteValuesTheFixedDefaultsWinOverTheSceneSettings) {
    serve(200, "{}");
    auto previous = configure;
    configure = [previous](CSUtility& c) {
        previous(c);
        c.UserReviewLevelNo = 9;
        c.gameObject().find("CSOpenAds")->getComponent<CSOpenAds>()->maxWaitToShowOpenAd = 3.0f;
    };
    startAndFetch();
    EXPECT_EQ(openAds()->maxWaitToShowOpenAd, 7.0f);
    EXPECT_EQ(cs()->UserReviewLevelNo, 5);
}

TEST_F(RemoteSettingsTest, RefusedAnswersAreLoggedAndStartUpGoesOnWithTheDefaults) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", 200, "{\"SDKCrossPromoCount\": ", "is not a JSON object; nothing fetched"},
        {"not found", 404, "missing", "failed: HTTP 404"},
        {"not an object", 200, "[1, 2, 3]", "is not a JSON object; nothing fetched"},
        {"wrong types", 200, "{\"SDKCrossPromoCount\": [2], \"SDKEnableLogs\": {\"on\": true}}", "entries of another type were left out"},
        {"50 MB", 200, std::string(50u << 20, ' '), "refused: the answer is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        serve(c.status, c.body);
        startAndFetch();
        EXPECT_TRUE(hasLog(c.line));
        EXPECT_EQ(countLog("KestrelFetchData:Complete: EnableLogs:"), 1) << "the apply step still runs";
        EXPECT_EQ(cs()->CrossPromoCount, 2);
        stepUntil(inMenu, 2.0);
    }
}

TEST_F(RemoteSettingsTest, NonWebAddressesAreRefused) {
    configure = [](CSUtility& c) {
        c.RemoteSettingsAddress = "ftp://127.0.0.1/remote.json";
        c.EnableOpenAds = false;
    };
    startAndFetch();
    EXPECT_TRUE(hasLog("remote settings: refused ftp://127.0.0.1/remote.json: only http, https or a file path"));
    stepUntil(inMenu, 2.0);
}

TEST_F(RemoteSettingsTest, DependencyFailureSkipsRemoteValuesAndAnalyticsButStartUpGoesOn) {
    profile["analytics"] = {{"dependencyStatus", "UnavailableMissing"}};
    serve(200, R"({"SDKCrossPromoCount": 5})");
    startAndFetch();
    stepUntil(inMenu, 9.0);
    EXPECT_TRUE(hasLog("ERROR: Could not resolve all Kestrel dependencies: UnavailableMissing"));
    EXPECT_FALSE(cs()->GetValuesFromKestrel);
    EXPECT_EQ(cs()->CrossPromoCount, 2);
    EXPECT_EQ(cs()->getRemoteLong("SDKCrossPromoCount", 11), 11);
    cs()->logSimpleEvent("Anything");
    EXPECT_TRUE(hasLog("Kestrel is not Ready to use for Analytics."));
    EXPECT_EQ(server->requests(), 0);
}

TEST_F(RemoteSettingsTest, EventsBeforeReadyAreDroppedAndSentAfterwards) {
    serve(200, "{}");
    startSplash();
    cs()->logSimpleEvent("Early");
    EXPECT_TRUE(hasLog("Kestrel is not Ready to use for Analytics."));
    cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
    stepUntil([] { return hasLog("Kestrel is ready"); });
    cs()->logSimpleEvent("Early");
    cs()->logParameterizedEvent("Level", "number", "");
    cs()->logParameterizedEvent("Level", "number", "3");
    ASSERT_EQ(engine::EventSink::count("Early"), 1);
    EXPECT_TRUE(hasLog("QXEvent Loged: Early"));
    EXPECT_EQ(countLog("QXEvent Loged Parameterized: Level number 3"), 1);
    ASSERT_EQ(engine::EventSink::count("Level"), 2);
    EXPECT_EQ(engine::EventSink::events().back().parameterValue, "3");
    cs()->enableKestrelLogs = false;
    cs()->logSimpleEvent("Early");
    EXPECT_EQ(engine::EventSink::count("Early"), 1);
    EXPECT_TRUE(hasLog("Kestrel Custom Logs are Disabled. No Custom event will be logged."));
}

TEST_F(RemoteSettingsTest, EventsAreAppendedToTheAnalyticsFileAndTheFetchIsCached) {
    auto dir = std::filesystem::temp_directory_path() / ("bs-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::setDataDir(dir.string());
    serve(200, R"({"SDKCrossPromoCount": 4})");
    startAndFetch();
    cs()->logParameterizedEvent("Level", "number", "7");
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::getline(in, line);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["name"], "Level");
    EXPECT_EQ(j["parameters"]["number"], "7");
    EXPECT_TRUE(std::filesystem::exists(dir / "remote-config-cache.json"));

    // A second start within the expiry answers from the cache: no request reaches the server.
    TearDown();
    SetUp();
    engine::Application::setDataDir(dir.string());
    serve(200, R"({"SDKCrossPromoCount": 9})");
    startAndFetch();
    EXPECT_EQ(cs()->CrossPromoCount, 4);
    EXPECT_EQ(server->requests(), 0);
    engine::Application::setDataDir("");
    std::filesystem::remove_all(dir);
}

TEST_F(RemoteSettingsTest, LogsSwitchedOffWriteTheNoticeExactlyOnce) {
    serve(200, R"({"SDKEnableLogs": false})");
    auto previous = configure;
    configure = [previous](CSUtility& c) {
        previous(c);
        c.EnableLogs = false;
    };
    startAndFetch();
    stepUntil(inMenu, 2.0);
    cs()->log("more");
    EXPECT_EQ(countLog("CustomUtilitiesSettings: All Logs are Disabled"), 1);
    EXPECT_EQ(layerLines().size(), 1u);
}

TEST_F(RemoteSettingsTest, ConsentErrorsAreLoggedAndStartUpContinues) {
    struct Case {
        const char* name;
        nlohmann::json consent;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"update", {{"required", true}, {"updateError", "offline"}}, "Error in OnConsentInfoUpdated offline"},
        {"load", {{"required", true}, {"loadError", "no form"}}, "Error in OnLoadConsentForm no form"},
        {"show", {{"required", true}, {"showError", "busy"}}, "Error in OnShowForm busy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        profile["consent"] = c.consent;
        serve(200, "{}");
        startAndFetch();
        EXPECT_TRUE(hasLog(c.line));
        EXPECT_TRUE(hasLog("Kestrel is ready"));
        stepUntil(inMenu, 2.0);
    }
}

} // namespace
} // namespace game::test
