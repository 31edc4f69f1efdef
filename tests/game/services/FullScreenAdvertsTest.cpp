/*
 * Checks how full-screen adverts are loaded, shown, refused and closed, with load results, times
 * and promotions set by the tests. Profiles and configure changes go in before the start, because
 * the first loads run during it. A show request has to get past the readiness, on-screen and
 * interval checks before an interstitial or a cross-promotion opens; the close then raises a flag,
 * and the next frame runs the stored callback. Failed loads walk from High to Med to Low, and
 * since banners follow the same scheme, their walks are checked here too.
 */
#include "ServicesFixture.hpp"

#include "engine/platform/EventSink.hpp"
#include "sdk/ads/AdScheduler.hpp"

namespace game::test {
namespace {

using sdk::ads::TestUnitIds;

// The helpers bring about one condition each, such as a failing unit, a ready promotion or an
// interval that has passed, so a test can arrange the one refusal or fallback it is about.
class FullScreenAdvertsTest : public ServicesFixture {
protected:
    // Unit ids of the settings (test mode off) so that each identifier can fail on its own.
    void realIds() {
        // The earlier setup is copied and run first, so test mode is switched off last. The check
        // for an empty function matters because calling an empty std::function throws.
        auto previous = configure;
        configure = [previous](CSUtility& c) {
            if (previous) previous(c);
            c.EnableTestMode = false;
        };
    }
    // "No fill." is the text that the expected log lines of the walks end with.
    void fail(const std::string& unit) { unitProfile(unit, {{"fill", "never"}, {"loadError", "No fill."}}); }
    // A 2x2 picture at four bytes a pixel needs 16 bytes. The id ends up in the event names, as in
    // CP_Inter_p1_Shown.
    CPTexture promo(const std::string& id) {
        return CPTexture{std::make_shared<CPPicture>(CPPicture{2, 2, std::vector<unsigned char>(16, 255)}), "com.brakestorm.other", id};
    }
    // Skips the download: the list is filled by hand, and the ready flag is set with it.
    void readyPromotions() {
        cs()->interCPFinalData = {promo("p1")};
        cs()->CPDataReady = true;
    }
    // Moves the last show one second further back than the interval, 31 seconds for an interval of
    // 30, because a gap of exactly the interval is still refused.
    void allowByTime() { cs()->lastAdShownTime = engine::Clock::now() - std::chrono::seconds(cs()->adTimerInter + 1); }
    // Steps until the held interstitial is loaded and showable.
    void untilInterReady() {
        stepUntil([this] { return inters()->interstitial && inters()->interstitial->CanShowAd(); });
    }
};

// Every format walks High, Med, Low after failed loads, with its own lines and its exhausted event.
TEST_F(FullScreenAdvertsTest, ThreeIdentifierWalksLogTheirLinesAndReportExhaustion) {
    // One format's walk: the units to fail, the call that starts it, the log lines in order and
    // the event that marks its end. The trigger takes the fixture as a parameter because the table
    // is built before each case sets up its services.
    struct Case {
        const char* name;
        std::vector<std::string> units;
        std::function<void(FullScreenAdvertsTest&)> trigger;
        std::vector<std::string> lines;
        const char* event;
    };
    // The texts are compared exactly, including their spelling and the four trailing spaces in the
    // banner lines. Each walk logs a failure and a scheme line three times, with a line for No.2
    // and No.3 between them and the closing line at the end.
    const std::vector<Case> cases = {
        {"interstitial",
         {"brakestorm/interstitial/high", "brakestorm/interstitial/med", "brakestorm/interstitial/low"},
         [](FullScreenAdvertsTest& t) { t.inters()->loadInterestitials(); },
         {"InterHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.",
          "Loading Inter No.2", "InterHandleFailedToReceiveAd event received with message: No fill.",
          "Starting Tripple Ads Configuration.", "Loading Inter No.3",
          "InterHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.",
          "Tried 3 Inters, None Available.", "Not Loading Inters Any More."},
         "SDK_3_InterFailtoLoad"},
        {"rewarded video",
         {"brakestorm/rewarded/high", "brakestorm/rewarded/med", "brakestorm/rewarded/low"},
         [](FullScreenAdvertsTest& t) { t.rewarded()->loadRewardedVideoAds(); },
         {"HandleRewardedAdFailedToLoad event received with message: No fill.", "Starting Tripple Ads Configuration.",
          "Loading RewardedVideoAd No.2", "HandleRewardedAdFailedToLoad event received with message: No fill.",
          "Starting Tripple Ads Configuration.", "Loading RewardedVideoAd No.3",
          "HandleRewardedAdFailedToLoad event received with message: No fill.", "Starting Tripple Ads Configuration.",
          "Tried 3 RewardedAds, None Available."},
         "SDK_3_RewardedVideoFailtoLoad"},
        {"simple banner",
         {"brakestorm/banner/high", "brakestorm/banner/med", "brakestorm/banner/low"},
         [](FullScreenAdvertsTest& t) { t.cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, true); },
         {"BannerHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.    ",
          "Showing Banner No.2", "BannerHandleFailedToReceiveAd event received with message: No fill.",
          "Starting Tripple Ads Configuration.    ", "Showing Banner No.3",
          "BannerHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.    ",
          "Tried 3 Banners, None Available."},
         "SDK_3_BannerFailtoLoad"},
        {"big banner",
         {"brakestorm/big-banner/high", "brakestorm/big-banner/med", "brakestorm/big-banner/low"},
         [](FullScreenAdvertsTest& t) { t.cs()->showBigBanner(BannerPosition::BottomRight); },
         {"BigBannerHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.    ",
          "Showing BigBanner No.2", "BigBannerHandleFailedToReceiveAd event received with message: No fill.",
          "Starting Tripple Ads Configuration.    ", "Showing BigBanner No.3",
          "BigBannerHandleFailedToReceiveAd event received with message: No fill.", "Starting Tripple Ads Configuration.    ",
          "Tried 3 BigBanners, None Available."},
         "SDK_3_B_BanerFailtoLoad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each format starts with fresh services, so indexes and event counts from the case before
        // cannot leak in.
        TearDown();
        SetUp();
        quietStart();
        realIds();
        for (const auto& u : c.units) fail(u);
        startReady();
        // Walks at start-up end before analytics is ready; the walk under test starts afterwards.
        stepUntil([] { return CSKestrel::Instance()->canUseKestrel(); });
        stepSeconds(1);
        // The start-up has already run its own walks through the failing units, and their lines
        // would otherwise be counted with the walk under test.
        engine::Log::clearCapture();
        c.trigger(*this);
        stepUntil([&] { return engine::EventSink::count(c.event) == 1; });
        std::vector<std::string> walk;
        // Only lines that occur in the expected list are kept, so unrelated output does not
        // matter, but a repeated or misplaced line still fails the comparison. A fourth failed
        // interstitial load, for example, would make the walk longer than its ten lines.
        for (const auto& l : layerLines())
            if (std::any_of(c.lines.begin(), c.lines.end(), [&](const std::string& x) { return l == x; })) walk.push_back(l);
        EXPECT_EQ(walk, c.lines);
        stepSeconds(2);
        EXPECT_EQ(engine::EventSink::count(c.event), 1) << "no further load after the third failure";
    }
}

TEST_F(FullScreenAdvertsTest, WithoutTheSchemeAFailedLoadIsNotRetriedAndUsesLow) {
    quietStart();
    realIds();
    // This wraps the setup left by realIds(), so test mode is already off when the
    // three-identifier scheme is switched off too.
    configure = [prev = configure](CSUtility& c) {
        prev(c);
        c.UseTrippleIDs = false;
    };
    // Only the rewarded unit fails. The interstitial still fills from its own Low unit, so one
    // start shows both a failed load and a successful one without the scheme.
    fail("brakestorm/rewarded/low");
    startReady();
    // The failure can come before analytics is ready, and its event may then never be counted. The
    // wait therefore also ends on canUseKestrel(), and the checks rest on the log and the indexes.
    stepUntil([] { return engine::EventSink::count("SDK_RewardedVideoFailedtoLoad") == 1 || CSKestrel::Instance()->canUseKestrel(); });
    stepSeconds(1);
    EXPECT_EQ(rewarded()->currentRewardVideoAdID, "brakestorm/rewarded/low");
    EXPECT_EQ(rewarded()->currentRewardedAdID, 3);
    EXPECT_TRUE(hasLog("Tripple Ads Not Enabled. Discontinuing RewardedAds"));
    EXPECT_TRUE(inters()->interstitial) << "the interstitial loaded from Low";
    EXPECT_EQ(inters()->interstitial->GetAdUnitID(), "brakestorm/interstitial/low");
}

TEST_F(FullScreenAdvertsTest, IntervalCheckHoldsAtExactlyTheIntervalAndOpensJustAfter) {
    startQuietReady();
    // The clock has to stand still, or the time spent between two calls would push the gap past
    // the exact limit.
    engine::Clock::freezeAt(1'700'000'000);
    cs()->lastAdShownTime = engine::Clock::now();
    // The gap is now 30 seconds for an interval of 30, which is still refused. One millisecond
    // more gives the 30.001/30 of the log line.
    engine::Clock::advance(cs()->adTimerInter);
    EXPECT_FALSE(cs()->canShowInterBecauseOfTimeCheck());
    EXPECT_FALSE(cs()->ShowInterestitial());
    EXPECT_TRUE(hasLog("Cannot Show Ads because of time."));
    engine::Clock::advance(0.001);
    EXPECT_TRUE(cs()->canShowInterBecauseOfTimeCheck());
    EXPECT_TRUE(hasLog("LastAdShow Time: 30.001/30"));
}

TEST_F(FullScreenAdvertsTest, CadenceGivesEveryThirdTurnToTheCrossPromotion) {
    startQuietReady();
    readyPromotions();
    std::vector<std::string> shown;
    // Six turns cover two rounds of the cadence, so the count must also start again after a
    // cross-promotion.
    for (int turn = 0; turn < 6; ++turn) {
        // The advert has to be loaded and the interval over on every turn, otherwise a refusal
        // would upset the cadence being counted.
        untilInterReady();
        allowByTime();
        ASSERT_TRUE(cs()->ShowInterestitial());
        if (cs()->CPisBeingShown) {
            shown.push_back("CP");
            stepSeconds(3.1);
            cs()->onCPAdClosed();
        } else {
            shown.push_back("inter");
            // Both conditions are needed: the advert itself must be gone, and the service must
            // have taken its own flag down.
            stepUntil([] { return !inters()->interstitial->isShowing() && !cs()->AdShowingAtTheMoment; });
        }
        // One more frame lets the work left over from the close run before the next turn.
        step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"inter", "inter", "CP", "inter", "inter", "CP"}));
    // Both promotion turns show p1, because a list with one entry comes round to itself.
    EXPECT_EQ(engine::EventSink::count("CP_Inter_p1_Shown"), 2);
}

TEST_F(FullScreenAdvertsTest, CrossPromotionWithNothingToShowFallsBackToOneInterstitial) {
    struct Case {
        const char* name;
        int crossPromoCount;
        bool picture;
    };
    // The first case reaches its promotion turn and finds no data, and the second has a picture
    // but a count of 0, which never leads to such a turn. In both, each of the three requests must
    // open an interstitial.
    for (const Case& c : {Case{"no promotion data", 2, false}, Case{"promotion turn never comes", 0, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startQuietReady();
        cs()->CrossPromoCount = c.crossPromoCount;
        if (c.picture) readyPromotions();
        for (int turn = 0; turn < 3; ++turn) {
            untilInterReady();
            allowByTime();
            EXPECT_TRUE(cs()->ShowInterestitial()) << "turn " << turn;
            EXPECT_FALSE(cs()->CPisBeingShown);
            stepUntil([] { return !cs()->AdShowingAtTheMoment && !inters()->interstitial->isShowing(); });
        }
        // Three turns give exactly three shows. A fallback that opened a second advert on top
        // would raise the count to four.
        EXPECT_EQ(engine::EventSink::count("InterestitialShown"), 3);
        EXPECT_FALSE(cs()->cpHasFailed);
        if (!c.picture) {
            EXPECT_TRUE(hasLog("CP has Failed trying to show other Ad"));
        }
    }
}

TEST_F(FullScreenAdvertsTest, NothingHeldAndNoPromotionAnswersFalseAndStartsALoadAtHigh) {
    quietStart();
    // Test mode is still on here, so failing the one test unit leaves no interstitial to hold.
    fail(TestUnitIds::Interstitial);
    startReady();
    stepSeconds(1);
    // Without this, the request could be answered by a promotion and would not have to return
    // false.
    cs()->EnableCrossPromo = false;
    allowByTime();
    EXPECT_FALSE(cs()->ShowInterestitial());
    EXPECT_TRUE(hasLog("InterAd is Null or No InterAd availebl at the moment."));
    EXPECT_TRUE(hasLog("Inter Ad Failed to Show."));
    // The failed request starts loading again from the first identifier, wherever the walk at
    // start-up had ended.
    EXPECT_EQ(inters()->currrentInterID, 1);
}

TEST_F(FullScreenAdvertsTest, ClosedCallbackRunsOnTheFrameAfterTheCloseAndOnlyOnce) {
    startQuietReady();
    untilInterReady();
    int calls = 0;
    // Refused by time: the callback stays stored for the next close.
    cs()->lastAdShownTime = engine::Clock::now();
    // The request is refused but its callback is kept, so the next show, which passes none, still
    // runs it when it closes.
    EXPECT_FALSE(cs()->ShowInterestitial([&] { ++calls; }));
    allowByTime();
    ASSERT_TRUE(cs()->ShowInterestitial());
    stepUntil([] { return inters()->CallInterAdClosedEvent; });
    EXPECT_EQ(calls, 0) << "the close only sets the flag";
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hasLog("Calling Inter Ad Closed Custom Event."));
    untilInterReady();
    allowByTime();
    // A second show and close without a new callback: the count staying at 1 proves that the
    // stored one is dropped after it has run.
    ASSERT_TRUE(cs()->ShowInterestitial());
    stepUntil([] { return !cs()->AdShowingAtTheMoment && !inters()->interstitial->isShowing(); });
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(FullScreenAdvertsTest, RewardedVideoOutcomes) {
    struct Case {
        const char* name;
        nlohmann::json rewardedProfile;
        int completed, failed;
        const char* line;
    };
    // A video closed early runs neither callback and only logs. The failure callback is kept for
    // an advert that is held but cannot be shown.
    const std::vector<Case> cases = {
        {"watched to the end", {{"rewardEarned", true}}, 1, 0, "HandleRewardedVideoAdClosed event received"},
        {"closed early", {{"rewardEarned", false}}, 0, 0, "Rewarded Video Ad is not completed or callback is Null."},
        {"not showable", {{"canShow", false}}, 0, 1, "HandleRewardedVideoAdLoaded event received"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The profile has to be in place before the start, because the advert is loaded during it.
        formatProfile("rewarded", c.rewardedProfile);
        startQuietReady();
        // Waits only until an advert is held. Waiting for CanShowAd() would never end in the "not
        // showable" case.
        stepUntil([] { return rewarded()->rewardedVideoAd != nullptr; });
        int completed = 0, failed = 0;
        cs()->showRewardedVideoAds([&] { ++completed; }, [&] { ++failed; });
        EXPECT_EQ(completed + failed, 0) << "nothing runs inside the request";
        stepSeconds(3);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        EXPECT_TRUE(hasLog(c.line));
    }
}

TEST_F(FullScreenAdvertsTest, RewardedVideoRequestWithNoneHeldOnlyLogs) {
    quietStart();
    formatProfile("rewarded", {{"fill", "never"}});
    startReady();
    stepSeconds(1);
    int calls = 0;
    cs()->showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; });
    stepSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hasLog("Rewarded Ad is Null or SDK Not Initialized, Returning."));
    // The three failures are the High, Med and Low loads of the start-up. Unlike the interstitial,
    // a rewarded request with nothing held does not begin a new walk.
    EXPECT_EQ(countLog("HandleRewardedAdFailedToLoad event received"), 3) << "no load after the request";
}

// The start's app-open advert covers the screen like any other: nothing opens over it.
TEST_F(FullScreenAdvertsTest, NoAdvertOpensOverTheAppOpenAdvert) {
    quietStart();
    startReady();
    // Both adverts are showable and the interval is over before the flag goes up, so the app-open
    // advert is the only reason left for a refusal.
    untilInterReady();
    stepUntil([] { return rewarded()->rewardedVideoAd && rewarded()->rewardedVideoAd->CanShowAd(); });
    allowByTime();
    openAds()->isShowingOpenAd = true;
    int calls = 0;
    EXPECT_FALSE(cs()->ShowInterestitial());
    cs()->showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; });
    stepSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(inters()->interstitial->isShowing());
    EXPECT_TRUE(hasLog("An advert is on screen; interstitial request ignored."));
    EXPECT_TRUE(hasLog("An advert is on screen; rewarded video request ignored."));
    // With nothing else changed, the same interstitial now opens, which ties the refusal above to
    // this flag alone.
    openAds()->isShowingOpenAd = false;
    EXPECT_TRUE(cs()->ShowInterestitial());
}

TEST_F(FullScreenAdvertsTest, RequestsBeforeTheNetworkIsReadyAreRefused) {
    quietStart();
    // Only the splash runs and initCSUtility() is not called, so every request meets services that
    // are not ready.
    startSplash();
    int calls = 0;
    EXPECT_FALSE(cs()->ShowInterestitial());
    cs()->showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; });
    cs()->showRewardedIntertitial([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
    // Callbacks are normally run on a later frame, so a few frames must pass before a count of
    // zero means anything.
    step(3);
    EXPECT_EQ(calls, 0);
    // The two messages differ in the spelling of one word, so each check can only be met by its
    // own line.
    EXPECT_TRUE(hasLog("SDK is not Initialized. Make sure you have called init funtion."));
    EXPECT_TRUE(hasLog("SDK is not Initialized. Make sure you have called init function."));
}

TEST_F(FullScreenAdvertsTest, RewardedInterstitialCallbacks) {
    quietStart();
    configure = [prev = configure](CSUtility& c) {
        prev(c);
        // Switched on before the start, because the wait below needs the start-up to have loaded
        // this format.
        c.EnableRewardedInterestitial = true;
    };
    formatProfile("rewardedInterstitial", {{"rewardEarned", false}});
    startReady();
    // The shown event is counted later, so analytics has to be ready as well as the advert.
    stepUntil([] { return CSKestrel::Instance()->canUseKestrel() && CSRewardedInterestitial::Instance()->rewardedInterstitialAd; });
    int completed = 0, notCompleted = 0, failed = 0;
    cs()->showRewardedIntertitial([&] { ++completed; }, [&] { ++notCompleted; }, [&] { ++failed; });
    stepSeconds(2);
    // An unearned reward runs the middle callback here, whereas a rewarded video closed early runs
    // none.
    EXPECT_EQ(std::tuple(completed, notCompleted, failed), std::tuple(0, 1, 0));
    EXPECT_EQ(engine::EventSink::count("RewardedInterShown"), 1);
    EXPECT_EQ(CSRewardedInterestitial::Instance()->currentRewardedInterID, 1);
}

} // namespace
} // namespace game::test
