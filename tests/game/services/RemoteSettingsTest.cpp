/*
 * Serves remote settings from a local HTTP server and checks how start-up applies, clamps, caches
 * or refuses them, and what consent, analytics, review and cross-promotion do as a result. serve()
 * must run before start-up, since it stores the configure function that the splash scene runs on
 * the facade; startAndFetch() then alternates simulated frames with real waiting for the download.
 * Tests with a table of cases call TearDown and SetUp by hand, which gives each row a new runtime,
 * profile and server. SetUp leaves configure alone, so it is the next serve() that replaces it.
 */
#include "ServicesFixture.hpp"

#include "engine/web/WebRequest.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/quality/QualityControl.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/SilentHttpHost.hpp"
#include "support/TestPictures.hpp"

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
        // The address is asked for when the scene is built, through this, so it comes from the
        // server that exists at that moment.
        configure = [this](CSUtility& c) {
            c.RemoteSettingsAddress = server->url("/remote.json");
            c.EnableOpenAds = false;
        };
    }
    // Starts up to the apply step (or its failure), letting the download finish between frames.
    void startAndFetch() {
        startSplash();
        cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
        // Gives up silently after 600 frames, 10 s of game time, so callers have to check the
        // outcome themselves. Reaching the menu also ends the loop, for starts that never write
        // the line.
        for (int i = 0; i < 600 && !hasLog("KestrelFetchData:Complete") && !inMenu(); ++i) {
            step();
            // Frames are simulated and take almost no real time; without this wait the whole loop
            // could run through before the server has answered.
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
    // Further frames in the menu would bring out a second summary line if the values were applied
    // again.
    step(30);
    auto summary = layerLines("KestrelFetchData:Complete: EnableLogs:");
    ASSERT_EQ(summary.size(), 1u);
    // Compared character by character, uneven spacing included. The 12, 3, 45S and the CPICN value
    // come from the served body and OAds:False from serve(); the rest is what the scene and the
    // defaults give.
    EXPECT_EQ(summary[0],
              "KestrelFetchData:Complete: EnableLogs:True TestMode:True UTI:True MoreBanner: False EnableCP: True "
              "CrossPromoCount: 3 MultipleOpenAds: True QC: False OAds:False CPICN: FalseAdTimer: 45S isBannerAdaptiveTrue "
              "enableKestrelLogs:True maxWaitToShowOpenAd:12 EnableReview:TrueUserReviewLevelNo:5");
}

TEST_F(RemoteSettingsTest, WithoutRemoteValuesTheFixedDefaultsWinOverTheSceneSettings) {
    serve(200, "{}");
    // Copied before configure is overwritten, so that the new function can run the one from
    // serve() first and then add to it; calling configure itself from inside would recurse.
    auto previous = configure;
    configure = [previous](CSUtility& c) {
        previous(c);
        c.UserReviewLevelNo = 9;
        c.gameObject().find("CSOpenAds")->getComponent<CSOpenAds>()->maxWaitToShowOpenAd = 3.0f;
    };
    startAndFetch();
    // The served object is empty, yet the scene's 3 s and level 9 are gone: the apply step writes
    // 7 and 5 for the missing keys instead of leaving the fields as they were.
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
    // The rows cover text that does not parse, an HTTP error, valid JSON that is no object, an
    // object whose entries have unusable types, and a body of 52428800 bytes against the limit of
    // 1048576.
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
        // The framework has already run SetUp once, so even the first row throws that state away
        // and starts anew.
        SetUp();
        serve(c.status, c.body);
        startAndFetch();
        EXPECT_TRUE(hasLog(c.line));
        EXPECT_EQ(countLog("KestrelFetchData:Complete: EnableLogs:"), 1) << "the apply step still runs";
        // The same default holds in each row, also where the answer named this key with an array
        // as its value.
        EXPECT_EQ(cs()->CrossPromoCount, 2);
        stepUntil(inMenu, 2.0);
    }
}

TEST_F(RemoteSettingsTest, NonWebAddressesAreRefused) {
    // Set by hand, because serve() would point the facade at the local server.
    configure = [](CSUtility& c) {
        c.RemoteSettingsAddress = "ftp://127.0.0.1/remote.json";
        c.EnableOpenAds = false;
    };
    startAndFetch();
    EXPECT_TRUE(hasLog("remote settings: refused ftp://127.0.0.1/remote.json: only http, https or a file path"));
    stepUntil(inMenu, 2.0);
}

TEST_F(RemoteSettingsTest, DependencyFailureSkipsRemoteValuesAndAnalyticsButStartUpGoesOn) {
    // The profile is read when the splash scene starts, so the failure has to be in place before
    // that.
    profile["analytics"] = {{"dependencyStatus", "UnavailableMissing"}};
    serve(200, R"({"SDKCrossPromoCount": 5})");
    startAndFetch();
    stepUntil(inMenu, 9.0);
    EXPECT_TRUE(hasLog("ERROR: Could not resolve all Kestrel dependencies: UnavailableMissing"));
    EXPECT_FALSE(cs()->GetValuesFromKestrel);
    EXPECT_EQ(cs()->CrossPromoCount, 2);
    // The caller's fallback of 11 comes back, neither the served 5 nor the field's 2, because no
    // remote values were taken in.
    EXPECT_EQ(cs()->getRemoteLong("SDKCrossPromoCount", 11), 11);
    cs()->logSimpleEvent("Anything");
    EXPECT_TRUE(hasLog("Kestrel is not Ready to use for Analytics."));
    // The address was set and the server was up, so zero requests means the fetch was never
    // started.
    EXPECT_EQ(server->requests(), 0);
}

TEST_F(RemoteSettingsTest, EventsBeforeReadyAreDroppedAndSentAfterwards) {
    serve(200, "{}");
    startSplash();
    // initCSUtility has not run yet, so nothing is ready to take the event.
    cs()->logSimpleEvent("Early");
    EXPECT_TRUE(hasLog("Kestrel is not Ready to use for Analytics."));
    cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
    stepUntil([] { return hasLog("Kestrel is ready"); });
    cs()->logSimpleEvent("Early");
    // An empty value does not stop the event: together with the next call it makes the two Level
    // events counted below.
    cs()->logParameterizedEvent("Level", "number", "");
    cs()->logParameterizedEvent("Level", "number", "3");
    // Two calls but one event, so the early one was dropped and not queued for later.
    ASSERT_EQ(engine::EventSink::count("Early"), 1);
    EXPECT_TRUE(hasLog("QXEvent Loged: Early"));
    EXPECT_EQ(countLog("QXEvent Loged Parameterized: Level number 3"), 1);
    ASSERT_EQ(engine::EventSink::count("Level"), 2);
    EXPECT_EQ(engine::EventSink::events().back().parameterValue, "3");
    // The switch is looked at on each call, so it takes effect in the middle of a run and the
    // count of Early stays at 1.
    cs()->enableKestrelLogs = false;
    cs()->logSimpleEvent("Early");
    EXPECT_EQ(engine::EventSink::count("Early"), 1);
    EXPECT_TRUE(hasLog("Kestrel Custom Logs are Disabled. No Custom event will be logged."));
}

TEST_F(RemoteSettingsTest, EventsAreAppendedToTheAnalyticsFileAndTheFetchIsCached) {
    // The process number keeps test processes that run side by side out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("bs-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // SetUp empties the data directory setting, so this has to follow it, and it has to precede
    // the start that writes the files.
    engine::Application::setDataDir(dir.string());
    serve(200, R"({"SDKCrossPromoCount": 4})");
    startAndFetch();
    cs()->logParameterizedEvent("Level", "number", "7");
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    // The file holds one JSON object per line, and the Level event is the first one logged here.
    std::getline(in, line);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["name"], "Level");
    EXPECT_EQ(j["parameters"]["number"], "7");
    EXPECT_TRUE(std::filesystem::exists(dir / "remote-config-cache.json"));

    // A second start within the expiry answers from the cache: no request reaches the server.
    TearDown();
    SetUp();
    // Needed again because SetUp has just cleared it; without the directory the second start would
    // not find the cached answer.
    engine::Application::setDataDir(dir.string());
    serve(200, R"({"SDKCrossPromoCount": 9})");
    startAndFetch();
    // The server now offers 9, so 4 can only be the answer kept from the first start.
    EXPECT_EQ(cs()->CrossPromoCount, 4);
    EXPECT_EQ(server->requests(), 0);
    // Unset before the directory is deleted, so that nothing later writes to a path that is gone.
    engine::Application::setDataDir("");
    std::filesystem::remove_all(dir);
}

TEST_F(RemoteSettingsTest, LogsSwitchedOffWriteTheNoticeExactlyOnce) {
    serve(200, R"({"SDKEnableLogs": false})");
    auto previous = configure;
    configure = [previous](CSUtility& c) {
        previous(c);
        // Off in the scene as well as in the remote values, so lines are suppressed before the
        // fetch too and not just from the apply step on.
        c.EnableLogs = false;
    };
    // With logs off the summary line is never written, so the loop inside ends on reaching the
    // menu.
    startAndFetch();
    stepUntil(inMenu, 2.0);
    cs()->log("more");
    EXPECT_EQ(countLog("CustomUtilitiesSettings: All Logs are Disabled"), 1);
    // With no filter this counts the layer's whole output: the notice is its single line, and the
    // log call above added nothing.
    EXPECT_EQ(layerLines().size(), 1u);
}

TEST_F(RemoteSettingsTest, ConsentErrorsAreLoggedAndStartUpContinues) {
    struct Case {
        const char* name;
        nlohmann::json consent;
        const char* line;
    };
    // Each row breaks a different stage of the consent flow. Consent is marked as required because
    // the fixture's profile says it is not, and then no form would be due.
    const std::vector<Case> cases = {
        {"update", {{"required", true}, {"updateError", "offline"}}, "Error in OnConsentInfoUpdated offline"},
        {"load", {{"required", true}, {"loadError", "no form"}}, "Error in OnLoadConsentForm no form"},
        {"show", {{"required", true}, {"showError", "busy"}}, "Error in OnShowForm busy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Comes after SetUp, which builds the profile anew, and replaces the whole consent entry.
        profile["consent"] = c.consent;
        serve(200, "{}");
        startAndFetch();
        EXPECT_TRUE(hasLog(c.line));
        EXPECT_TRUE(hasLog("Kestrel is ready"));
        stepUntil(inMenu, 2.0);
    }
}

// Keys the layer reads at initialisation take effect when the remote values arrive.
TEST_F(RemoteSettingsTest, RemoteTestModeSwapsTheUnitIdsOfLaterLoads) {
    struct Case {
        bool scene, remote;
        std::string interstitialHigh;
    };
    // Scene and remote value are opposites in both rows, so the expected identifiers can only
    // result from the remote one winning.
    for (const auto& c : {Case{true, false, "brakestorm/interstitial/high"}, Case{false, true, sdk::ads::TestUnitIds::Interstitial}}) {
        SCOPED_TRACE(c.remote);
        TearDown();
        SetUp();
        serve(200, nlohmann::json{{"SDKTestMode", c.remote}}.dump());
        // serve() has just set a plain function again, so the wrappers do not pile up from row to
        // row.
        configure = [previous = configure, c](CSUtility& u) {
            previous(u);
            u.EnableTestMode = c.scene;
        };
        startAndFetch();
        EXPECT_EQ(cs()->getTestMode(), c.remote);
        EXPECT_EQ(cs()->InterestitialIdHigh, c.interstitialHigh);
        EXPECT_EQ(cs()->OpenAdIDLow, c.remote ? std::string(sdk::ads::TestUnitIds::AppOpen) : "brakestorm/app-open/low");
        EXPECT_TRUE(hasLog(std::string("Test mode ") + (c.remote ? "on" : "off") + " from the remote settings"));
        // Puts the counter back to the first, high identifier; start-up may already have moved it
        // on or loaded with the identifiers that were valid earlier.
        inters()->currrentInterID = 1;
        inters()->loadInterestitials();
        // Leaves ample time for the fixture's interstitial latency of 0.1 s.
        stepSeconds(0.5);
        ASSERT_TRUE(inters()->interstitial);
        EXPECT_EQ(inters()->interstitial->GetAdUnitID(), c.interstitialHigh);
    }
}

TEST_F(RemoteSettingsTest, RemoteQualityControlAndReviewStartWhenTheValuesArrive) {
    serve(200, R"({"SDKEnableQualityControl": true, "SDKEnableInAppReview": true})");
    // Both features are off in the scene, so whatever starts them must be the remote values.
    configure = [previous = configure](CSUtility& u) {
        previous(u);
        u.EnableQualityControl = false;
        u.gameObject().scene().findByName("CSOrchardPlayReviewManager")->getComponent<CSOrchardPlayReviewManager>()->EnableInAppReview = false;
    };
    startAndFetch();
    EXPECT_TRUE(sdk::quality::QualityControl::started());
    // Quality control must start once, even though the switch is looked at both at initialisation
    // and when the values arrive.
    EXPECT_EQ(countLog("QC Started"), 1);
    EXPECT_TRUE(hasLog("inApp Review.LoadDataCallStart"));
    stepSeconds(1);
    EXPECT_TRUE(hasLog("inApp Review Result Found."));
}

// Out-of-range numbers are clamped into their documented range with one line naming the key.
TEST_F(RemoteSettingsTest, RemoteNumbersOutOfRangeAreClampedWithALineNamingTheKey) {
    // The first two numbers do not fit a 32-bit int (2147483648 is one above its maximum) and
    // 1e300 does not fit a float, so the range has to be applied before the value is narrowed;
    // otherwise the results would not be the bounds 0, 1000 and 30.
    serve(200, R"({"SDK_adTimerInter": -3e9, "SDKCrossPromoCount": 2147483648, "SDKmaxWaitToShowOpenAd": 1e300,
                   "UserReviewLevelNo": -5})");
    startAndFetch();
    EXPECT_EQ(cs()->adTimerInter, 0);
    EXPECT_EQ(cs()->CrossPromoCount, 1000);
    EXPECT_EQ(openAds()->maxWaitToShowOpenAd, 30.0f);
    EXPECT_EQ(cs()->UserReviewLevelNo, 1);
    // The lines quote the number as received, before clamping, so a wrong setting can be traced to
    // its key.
    for (const char* key : {"'SDK_adTimerInter' = -3000000000 is outside 0..3600; using 0",
                            "'SDKCrossPromoCount' = 2147483648 is outside 0..1000; using 1000",
                            "'SDKmaxWaitToShowOpenAd' = 1e+300 is outside 0..30; using 30",
                            "'UserReviewLevelNo' = -5 is outside 1..1000; using 1"})
        EXPECT_EQ(countLog(key), 1) << key;
}

// New cross-promotion data from the remote settings is fetched again; the shipped data's pictures
// that arrive late are dropped.
TEST_F(RemoteSettingsTest, RemoteCrossPromotionDataIsFetchedAgain) {
    server->set("/p.png", {200, testing_support::pngBytes(6, 4), "image/png"});
    // The data is JSON text inside a JSON string: it is dumped once here and again as the value of
    // SDK_CP_Data, and the layer parses the inner text separately.
    std::string data = nlohmann::json{{"InterstatialAdsdata", {{{"id", "Remote"}, {"package", "com.brakestorm.remote"},
                                                                 {"ImageLink", server->url("/p.png")}}}}}.dump();
    serve(200, nlohmann::json{{"SDK_CP_Data", data}}.dump());
    startAndFetch();
    EXPECT_TRUE(hasLog("Cross-promotion data changed; fetching it again."));
    // Lets the picture finish downloading; the two frames after it give the layer time to take it
    // in.
    engine::WebRequest::waitIdle();
    step(2);
    // Exactly one entry, so the new data replaced the shipped list and was not added to it.
    ASSERT_EQ(cs()->interCPFinalData.size(), 1u);
    EXPECT_EQ(cs()->interCPFinalData[0].id, "Remote");
    EXPECT_FALSE(cs()->getIconCPData()) << "the remote data has no icons";
}

// Remote settings have a lane of their own: two picture hosts that never answer do not hold them up.
TEST_F(RemoteSettingsTest, SettingsArriveInTimeWhileTwoPictureHostsHang) {
    testing_support::SilentHttpHost slow1, slow2;
    std::string data = nlohmann::json{{"InterstatialAdsdata",
                                       {{{"id", "A"}, {"package", "com.brakestorm.a"}, {"ImageLink", slow1.url("/a.png")}},
                                        {{"id", "B"}, {"package", "com.brakestorm.b"}, {"ImageLink", slow2.url("/b.png")}}}}}
                           .dump();
    serve(200, R"({"SDK_adTimerInter": 44})");
    configure = [previous = configure, data](CSUtility& u) {
        previous(u);
        u.SDK_CP_Data = data;
    };
    // startAndFetch() is no use here: its wait covers pictures too and would block on the two
    // hosts.
    startSplash();
    cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
    // 240 frames are 4 s of game time. Only the settings lane is waited for, so the hanging
    // pictures cannot stall the loop.
    for (int i = 0; i < 240 && !hasLog("KestrelFetchData:Complete"); ++i) {
        step();
        engine::WebRequest::waitIdle(engine::WebRequest::Lane::Settings);
    }
    EXPECT_EQ(cs()->adTimerInter, 44);
    // Rules out that start-up went on by giving up on the settings.
    EXPECT_FALSE(hasLog("remote settings did not arrive in time"));
    EXPECT_EQ(engine::WebRequest::pending(engine::WebRequest::Lane::Pictures), 2) << "both pictures still hang";
    EXPECT_EQ(cs()->cpPicturesPending(), 2);
}

} // namespace
} // namespace game::test
