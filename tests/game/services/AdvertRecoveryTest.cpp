/*
 * Checks how the advert layer behaves when loads fail, when requests come at the wrong moment and
 * when a reward goes uncollected. Each test shapes the test network's answers through the
 * fixture's profile, starts the services, then steps time and reads the log, the callbacks and the
 * advert state. Changing the profile midway lets a failing network recover while the retry timers
 * are running.
 */
#include "ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/VideoOfferButton.hpp"

namespace game::test {
namespace {

// Adverts that recover from failures and requests that cannot break the advert on screen.
class AdvertRecoveryTest : public ServicesFixture {
protected:
    // Hands the edited profile to a network that is already running; tests call it after
    // formatProfile when the answers change midway.
    void applyProfile() { sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(profile)); }
    // False both when there is no banner object and when there is one that is hidden.
    static bool stripShown() {
        auto* o = engine::SceneManager::persistentScene().findByName("TestBanner");
        return o && o->activeInHierarchy();
    }
};

TEST_F(AdvertRecoveryTest, ThreeFailedLoadsThenAVideoAfterTheDelay) {
    formatProfile("rewarded", {{"fill", "never"}});
    startQuietReady();
    stepSeconds(1);
    EXPECT_EQ(countLog("HandleRewardedAdFailedToLoad event received"), 3);
    EXPECT_TRUE(hasLog("Trying RewardedAds again in 5 s."));
    EXPECT_FALSE(cs()->isRewardedVideoAvailable());

    formatProfile("rewarded", {{"fill", "always"}});
    applyProfile();
    // 4.5 s after the start the 5 s wait is still running; the next 1.5 s take it past the end and
    // leave time for the load.
    stepSeconds(3.5);
    EXPECT_FALSE(cs()->isRewardedVideoAvailable()) << "not before the delay";
    stepSeconds(1.5);
    EXPECT_TRUE(cs()->isRewardedVideoAvailable());
    int paid = 0;
    cs()->showRewardedVideoAds([&] { ++paid; }, [] {});
    stepSeconds(2);
    EXPECT_EQ(paid, 1);
}

// The 500-coin buttons say why they cannot be pressed while no video is ready.
TEST_F(AdvertRecoveryTest, VideoButtonsSayWhenNoVideoIsAvailable) {
    formatProfile("rewarded", {{"fill", "never"}});
    startQuietReady();
    // Kept across the switch to the menu scene.
    auto& scene = engine::SceneManager::persistentScene();
    auto* o = scene.createObject("FreeCoins");
    o->addComponent<engine::RectTransform>();
    auto* button = o->addComponent<engine::Button>();
    auto* text = scene.createObject("Text", o)->addComponent<engine::Text>();
    text->text = "FREE COINS";
    o->addComponent<VideoOfferButton>();
    stepSeconds(1);
    EXPECT_EQ(text->text, "No video available right now");
    EXPECT_FALSE(button->interactable);
    formatProfile("rewarded", {{"fill", "always"}});
    applyProfile();
    // Six seconds in all, past the first retry wait of 5 s, so a video has loaded and the button
    // gets its own caption back.
    stepSeconds(5);
    EXPECT_EQ(text->text, "FREE COINS");
    EXPECT_TRUE(button->interactable);
}

TEST_F(AdvertRecoveryTest, RetriesWaitTwiceAsLongEachRoundUpToTwoMinutes) {
    formatProfile("rewarded", {{"fill", "never"}});
    startQuietReady();
    // The waits add up to 275 s, and the last 2 s leave room for the loads. The seventh round
    // fails at about 275 s and logs another wait of 120 s, since doubling 80 would pass the
    // two-minute limit. Seven rounds of three tries each give the count below.
    stepSeconds(5 + 10 + 20 + 40 + 80 + 120 + 2);
    std::vector<std::string> waits = layerLines("Trying RewardedAds again in ");
    EXPECT_EQ(waits, (std::vector<std::string>{"Trying RewardedAds again in 5 s.", "Trying RewardedAds again in 10 s.",
                                               "Trying RewardedAds again in 20 s.", "Trying RewardedAds again in 40 s.",
                                               "Trying RewardedAds again in 80 s.", "Trying RewardedAds again in 120 s.",
                                               "Trying RewardedAds again in 120 s."}));
    EXPECT_EQ(countLog("Tried 3 RewardedAds, None Available."), 7);
}

TEST_F(AdvertRecoveryTest, AHiddenBannerWhoseLoadFailsStaysHidden) {
    struct Case {
        const char* name;
        const char* unit;
        // These functions capture nothing and look up cs() or banners() when called, so they reach
        // the objects rebuilt for their own case.
        std::function<void()> show, hide;
        std::function<bool()> hasView;
        const char* nextLine;
    };
    const std::vector<Case> cases = {
        {"simple", "brakestorm/banner/high", [] { cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, true); },
         [] { cs()->hideBanner(); }, [] { return banners()->SimplebannerView != nullptr; }, "Showing Banner No.2"},
        {"big", "brakestorm/big-banner/high", [] { cs()->showBigBanner(BannerPosition::BottomRight); },
         [] { cs()->hideBigBanner(); }, [] { return banners()->BigBannerView != nullptr; }, "Showing BigBanner No.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run inside one test, so the fixture is rebuilt by hand; otherwise the second
        // would start with the first one's log and banner ids.
        TearDown();
        SetUp();
        configure = [](CSUtility& u) {
            u.GetValuesFromKestrel = false;
            u.EnableOpenAds = false;
            u.EnableTestMode = false;
        };
        // Only the first identifier is refused, so the second can fill once the banner is asked
        // for again.
        unitProfile(c.unit, {{"fill", "never"}, {"loadError", "No fill."}});
        startReady();
        c.show();
        // Hidden before the load has answered. The failure then arrives for a banner nobody wants,
        // and must neither move on to the second identifier nor leave a view behind.
        c.hide();
        stepSeconds(1);
        EXPECT_FALSE(hasLog(c.nextLine));
        EXPECT_FALSE(c.hasView());
        EXPECT_FALSE(stripShown());
        EXPECT_EQ(banners()->currentBannerID, 1);
        EXPECT_EQ(banners()->currentBigBannerID, 1);
        // Shown again by the game, it walks the identifiers as before.
        c.show();
        stepSeconds(1);
        EXPECT_TRUE(hasLog(c.nextLine));
        EXPECT_TRUE(stripShown());
    }
}

TEST_F(AdvertRecoveryTest, RequestsWhileAnAdvertIsOnScreenAreIgnored) {
    startQuietReady();
    stepUntil([] { return inters()->interstitial && inters()->interstitial->CanShowAd() && cs()->isRewardedVideoAvailable(); });
    // Puts the last advert an hour back, so the time between adverts cannot be what holds this one
    // up.
    cs()->lastAdShownTime = engine::Clock::now() - std::chrono::hours(1);
    ASSERT_TRUE(cs()->ShowInterestitial());
    stepUntil([] { return cs()->AdShowingAtTheMoment; });
    auto showing = inters()->interstitial;
    // Moved back again, so that the refusal below comes from the advert on screen and not from the
    // time since the last one.
    cs()->lastAdShownTime = engine::Clock::now() - std::chrono::hours(1);
    int calls = 0;
    EXPECT_FALSE(cs()->ShowInterestitial([&] { ++calls; }));
    cs()->showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; });
    EXPECT_TRUE(showing->isShowing()) << "the advert on screen is not destroyed";
    EXPECT_EQ(inters()->interstitial, showing);
    // One line for the interstitial request and one for the video request.
    EXPECT_EQ(countLog("request ignored."), 2);
    stepUntil([] { return !cs()->AdShowingAtTheMoment; });
    // A few frames after closing, in which a callback left behind by an ignored request would have
    // run.
    step(3);
    EXPECT_EQ(calls, 0) << "ignored requests leave no callback behind";
    EXPECT_TRUE(hasLog("InterHandleAdClosed event received"));
    // The ignored request did not use up the video that was already loaded.
    EXPECT_TRUE(cs()->isRewardedVideoAvailable());
}

TEST_F(AdvertRecoveryTest, ARewardNobodyCollectedDoesNotPayALaterVideo) {
    startQuietReady();
    stepUntil([] { return cs()->isRewardedVideoAvailable(); });
    // Watched to the end, but the game gave no completed callback.
    cs()->showRewardedVideoAds(nullptr, [] {});
    // The next video is closed without earning its reward, so a payment could only come from the
    // first one's reward being kept.
    formatProfile("rewarded", {{"rewardEarned", false}});
    applyProfile();
    stepSeconds(2);
    EXPECT_TRUE(hasLog("Rewarded Video Ad is not completed or callback is Null."));
    stepUntil([] { return cs()->isRewardedVideoAvailable(); });
    int paid = 0;
    cs()->showRewardedVideoAds([&] { ++paid; }, [] {});
    stepSeconds(2);
    EXPECT_EQ(paid, 0) << "closed before its reward";
}

} // namespace
} // namespace game::test
