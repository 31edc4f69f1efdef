#include "ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"

namespace game::test {
namespace {

class OpenAdsTest : public ServicesFixture {
protected:
    static bool inMenu() { return engine::SceneManager::activeSceneName() == "MainMenu"; }
    // Runs from the splash scene until the remote step has handed over to the app-open flow (the flag
    // is taken on the frame it is set).
    void startToOpenAdFlow() {
        // The splash scene builds the facade, so cs() is usable only after this call.
        startSplash();
        cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
        // stepUntil tests its condition before each frame and stops on the one that logs the line,
        // so a test can still act before the advert flow gets another frame.
        stepUntil([] { return hasLog("Kestrel is ready"); });
    }
};

TEST_F(OpenAdsTest, OpenAdsSwitchedOffGoStraightToTheMenu) {
    configure = [](CSUtility& c) {
        c.EnableOpenAds = false;
        c.GetValuesFromKestrel = false;
    };
    startToOpenAdFlow();
    EXPECT_TRUE(hasLog("Open Ads are disabled. Cannot Show."));
    // One second is far less than the maximum wait of about 7 s, so the menu cannot have come from
    // the timer.
    stepUntil(inMenu, 1.0);
    EXPECT_FALSE(hasLog("Loading Open Ads. "));
}

TEST_F(OpenAdsTest, ThreeFailingIdentifiersAreTriedInTurnThenTheMenuLoadsAtOnce) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    // Only these two keys are merged into the appOpen entry; its latency of 0.1 s stays, so three
    // refusals fit well within the 2 s limit below.
    formatProfile("appOpen", {{"fill", "never"}, {"loadError", "No fill."}});
    startToOpenAdFlow();
    stepUntil(inMenu, 2.0);
    EXPECT_EQ(countLog("Loading Open Ads. "), 3);
    EXPECT_TRUE(hasLog("Trying OpenAd No: 2"));
    EXPECT_TRUE(hasLog("Trying OpenAd No: 3"));
    EXPECT_TRUE(hasLog("Tried 3 Open Ads None Available; Returning."));
    EXPECT_FALSE(hasLog("Scene Switched after Waiting for Ad."));
    // The counter stands at 1 again after the third failure, not at 3.
    EXPECT_EQ(openAds()->CurrentOpenAdID, 1);
}

TEST_F(OpenAdsTest, NoAnswerWithinTheMaximumWaitSwitchesOnTheTimerAndALateAdvertIsOnlyHeld) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    // The answer takes longer than the maximum wait, so the timer has to act first.
    formatProfile("appOpen", {{"latency", 9.0}});
    startToOpenAdFlow();
    // 6.9 s is 414 frames and the next wait allows one second more, which brackets the switch
    // between 6.9 and 7.9 s.
    stepSeconds(6.9);
    EXPECT_FALSE(inMenu());
    stepUntil(inMenu, 1.0);
    EXPECT_TRUE(hasLog("Scene Switched after Waiting for Ad."));
    // Brings the total to at least 9.9 s, past the latency of 9 s, so the late advert has arrived.
    stepSeconds(3);
    EXPECT_TRUE(openAds()->Openad) << "the late advert is held";
    EXPECT_FALSE(hasLog("Displayed app open ad"));
    EXPECT_FALSE(openAds()->openAdIsShownOnceOnStart);
}

TEST_F(OpenAdsTest, StartUpAdvertShowsOverTheSplashAndTheMenuLoadsBehindItOnce) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    startToOpenAdFlow();
    stepUntil([] { return openAds()->isShowingOpenAd; });
    EXPECT_TRUE(cs()->OpenAdBG->activeSelf());
    stepUntil(inMenu, 1.0);
    stepUntil([] { return !openAds()->isShowingOpenAd; }, 3.0);
    step();
    EXPECT_FALSE(cs()->OpenAdBG->activeSelf());
    // The menu came with the advert; a line here would mean the timer had asked for a scene switch
    // as well.
    EXPECT_EQ(countLog("Scene Switched after Waiting for Ad."), 0);
}

TEST_F(OpenAdsTest, ReturnToTheForegroundShowsOnlyAfterThirtySeconds) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    startToOpenAdFlow();
    stepUntil(inMenu, 3.0);
    stepUntil([] { return !openAds()->isShowingOpenAd && openAds()->Openad; }, 5.0);
    engine::Clock::freezeAt(1'800'000'000);
    cs()->lastAdShownTime = engine::Clock::now();
    struct Case {
        double after;
        bool adUp;
        bool panelUp; // the cross-promotion panel
        bool shows;
    };
    for (const Case& c : {Case{30.0, false, false, false}, Case{30.5, true, false, false}, Case{30.5, false, true, false},
                          Case{30.5, false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.after << (c.adUp ? " advert up" : "") << (c.panelUp ? " panel up" : ""));
        engine::Clock::setOffset(c.after);
        cs()->AdShowingAtTheMoment = c.adUp;
        cs()->CPisBeingShown = c.panelUp;
        engine::Application::notifyPause(true);
        engine::Application::notifyPause(false);
        EXPECT_EQ(openAds()->flg_showOpenAd, c.shows);
        openAds()->flg_showOpenAd = false;
    }
    EXPECT_TRUE(hasLog("Cannot Show Open Ads on State Changed.True : False : True : True"));
    EXPECT_TRUE(hasLog("Cannot Show Open Ads on State Changed.True : True : False : True"));
    cs()->AdShowingAtTheMoment = false;
    cs()->CPisBeingShown = false;
    engine::Application::notifyPause(true);
    engine::Application::notifyPause(false);
    step(2);
    EXPECT_TRUE(hasLog("Open Ad Show call Started."));
}

// On the desktop, alt-tab and coming back from the browser are focus changes, not returns from the
// background; and a return soon after the game opened a page for the player shows nothing either.
TEST_F(OpenAdsTest, OnlyARestoredWindowLongAfterAnOpenedPageCountsAsAReturn) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    startToOpenAdFlow();
    stepUntil(inMenu, 3.0);
    stepUntil([] { return !openAds()->isShowingOpenAd && openAds()->Openad; }, 5.0);
    engine::Clock::freezeAt(1'800'000'000);
    // Ten minutes clears the 30 s rule, which leaves the opened page as the only ground for
    // refusal below.
    cs()->lastAdShownTime = engine::Clock::now() - std::chrono::minutes(10);
    engine::Application::notifyFocus(false);
    engine::Application::notifyFocus(true);
    EXPECT_FALSE(openAds()->flg_showOpenAd) << "a focus change";

    engine::Application::openURL("https://store.brakestorm.example/apps/details?id=com.brakestorm.derby");
    struct Case {
        double afterPage;
        bool shows;
    };
    for (const Case& c : {Case{5.0, false}, Case{59.0, false}, Case{61.0, true}}) {
        SCOPED_TRACE(c.afterPage);
        engine::Clock::setOffset(c.afterPage);
        engine::Application::notifyPause(true);
        engine::Application::notifyPause(false);
        EXPECT_EQ(openAds()->flg_showOpenAd, c.shows);
        openAds()->flg_showOpenAd = false;
    }
    EXPECT_TRUE(hasLog("Cannot Show Open Ads on State Changed: a page was opened 59 s ago."));
}

TEST_F(OpenAdsTest, ABannerUpBeforeTheAdvertComesBackAfterIt) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    startToOpenAdFlow();
    // Start-up asked for the top, so finding the banner at the bottom afterwards proves that its
    // own position was restored.
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Bottom, false);
    // Read now because the view is gone while the advert shows.
    auto before = banners()->SimplebannerView->GetAdSize();
    stepUntil([] { return openAds()->isShowingOpenAd; });
    EXPECT_FALSE(banners()->SimplebannerView);
    stepUntil([] { return !openAds()->isShowingOpenAd; }, 3.0);
    ASSERT_TRUE(banners()->SimplebannerView);
    EXPECT_EQ(banners()->SimplebannerView->GetPosition(), BannerPosition::Bottom);
    EXPECT_EQ(banners()->SimplebannerView->GetAdSize(), before);
}

TEST_F(OpenAdsTest, DeclinedShowTakesTheBackdropDown) {
    configure = [](CSUtility& c) { c.GetValuesFromKestrel = false; };
    // The advert loads but refuses to be shown, which is a different path from a failed load.
    formatProfile("appOpen", {{"canShow", false}});
    startToOpenAdFlow();
    stepUntil(inMenu, 2.0);
    step(20);
    EXPECT_TRUE(hasLog("Cannot Show OpenAd, Either its Null of Its Not Loaded."));
    EXPECT_FALSE(cs()->OpenAdBG->activeSelf());
}

} // namespace
} // namespace game::test
