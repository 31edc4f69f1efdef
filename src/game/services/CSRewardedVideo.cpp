#include "game/services/CSRewardedVideo.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/UnitWaterfall.hpp"

#include <algorithm>

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
constexpr double kFirstRetrySeconds = 5.0;
constexpr double kLongestRetrySeconds = 120.0;
} // namespace

CSRewardedVideo* CSRewardedVideo::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->rewardedVideo : nullptr;
}

void CSRewardedVideo::loadRewardedVideoAds() {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    // The held advert is given up before the new request, but the pointer changes only when
    // onLoaded succeeds. A non-null rewardedVideoAd therefore does not prove that a video can be
    // shown; ask CanShowAd as well.
    if (rewardedVideoAd) rewardedVideoAd->Destroy();
    currentRewardVideoAdID = UnitWaterfall::pick(currentRewardedAdID, cs->UseTrippleIDs, cs->RewardedVideoIdHigh,
                                                 cs->RewardedVideoIdMed, cs->RewardedVideoIdLow);
    RewardedAdRequest = sdk::ads::AdRequest{};
    sdk::ads::RewardedAd::Load(currentRewardVideoAdID, RewardedAdRequest,
        [this](std::shared_ptr<sdk::ads::RewardedAd> ad, std::optional<sdk::ads::LoadAdError> error) { onLoaded(std::move(ad), error); });
}

void CSRewardedVideo::onLoaded(std::shared_ptr<sdk::ads::RewardedAd> ad, std::optional<sdk::ads::LoadAdError> error) {
    if (ad && !error) {
        rewardedVideoAd = std::move(ad);
        // Success forgets the last wait as well as the timer, so a later round of failures starts
        // at 5 s again.
        retryDelaySeconds_ = 0.0;
        retryInSeconds_ = -1.0;
        log("HandleRewardedVideoAdLoaded event received");
        subscribe(*rewardedVideoAd);
        return;
    }
    if (error) log("HandleRewardedAdFailedToLoad event received with message: " + error->GetMessage());
    else log("HandleRewardedAdFailedToLoad event received");
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    // With a single unit there is no other to fall back on, so one failure already ends the round.
    if (!cs->UseTrippleIDs) {
        log("Tripple Ads Not Enabled. Discontinuing RewardedAds");
        cs->logSimpleEvent("SDK_RewardedVideoFailedtoLoad");
        scheduleRetry();
        return;
    }
    log("Starting Tripple Ads Configuration.");
    // Retry means the round still has a unit to try: load at once, without the timer. Its failure
    // comes back to onLoaded, so the round goes on until a load succeeds or advance stops
    // answering Retry.
    if (UnitWaterfall::advance(currentRewardedAdID) == UnitWaterfall::Next::Retry) {
        loadRewardedVideoAds();
        log("Loading RewardedVideoAd No." + std::to_string(currentRewardedAdID));
        return;
    }
    log("Tried 3 RewardedAds, None Available.");
    cs->logSimpleEvent("SDK_3_RewardedVideoFailtoLoad");
    scheduleRetry();
}

// The 500-coin buttons depend on a video: after a round of failures try again later, waiting twice as
// long each round, rather than never again.
void CSRewardedVideo::scheduleRetry() {
    // A delay of 0 marks the first round. The waits run 5, 10, 20, 40, 80 and then 120, because
    // doubling 80 gives 160 and the limit cuts it.
    retryDelaySeconds_ = retryDelaySeconds_ <= 0.0 ? kFirstRetrySeconds : std::min(kLongestRetrySeconds, retryDelaySeconds_ * 2.0);
    retryInSeconds_ = retryDelaySeconds_;
    log("Trying RewardedAds again in " + std::to_string(int(retryDelaySeconds_)) + " s.");
}

// Handlers belong to one advert object, so onLoaded must call this for each newly loaded one.
void CSRewardedVideo::subscribe(sdk::ads::RewardedAd& ad) {
    ad.OnAdFullScreenContentOpened.add([] {
        log("HandleRewardedAdOpening event received");
        if (auto* cs = CSUtility::Instance()) {
            cs->lastAdShownTime = engine::Clock::now();
            cs->AdShowingAtTheMoment = true;
            cs->logSimpleEvent("RewardedVideoShown");
        }
    });
    ad.OnAdFullScreenContentClosed.add([this] {
        log("HandleRewardedVideoAdClosed event received");
        auto* cs = CSUtility::Instance();
        // Stamped at opening and again here, so the pause before the next interstitial counts from
        // the close and not from the start of the video.
        if (cs) cs->lastAdShownTime = engine::Clock::now();
        currentRewardedAdID = 1;
        loadRewardedVideoAds();
        if (cs) cs->AdShowingAtTheMoment = false;
        // Only a flag: the reward is paid by the next update, outside the network's event.
        rewardedVideoAdClosed = true;
    });
    ad.OnAdImpressionRecorded.add([] { log("HandleRewardedVideoAdImpressionRecorded event received"); });
    ad.OnAdClicked.add([] {
        log("HandleRewardedVideoAdClicked event received");
        if (auto* cs = CSUtility::Instance()) cs->logSimpleEvent("RewardedVideoClicked");
    });
    ad.OnAdFullScreenContentFailed.add([](const sdk::ads::AdError& e) {
        log("HandleRewardedAdFailedToShow event received with message: " + e.GetMessage());
    });
    ad.OnAdPaid.add([](const sdk::ads::AdValue& v) {
        log("HandleRewardedAdPaid event received (currency: " + v.CurrencyCode + ", value: " + std::to_string(v.Value));
    });
}

void CSRewardedVideo::showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback) {
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    if (cs->fullScreenAdvertUp()) {
        log("An advert is on screen; rewarded video request ignored.");
        return;
    }
    if (!rewardedVideoAd) {
        log("Rewarded Ad is Null or SDK Not Initialized, Returning.");
        return;
    }
    if (rewardedVideoAd->CanShowAd()) {
        // Only a reward handed over for this video may pay.
        rewardedVideoAdisCompleted = false;
        // The reward and the close arrive as separate events. This one only notes the reward;
        // update pays when both flags are up.
        rewardedVideoAd->Show([this](sdk::ads::Reward) { rewardedVideoAdisCompleted = true; });
        rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
        return;
    }
    // The failure flag goes up only with a callback to run. The callback waits for update, while
    // the replacement video is requested right away.
    if (rewardedFailedCallback) {
        rewardedVideoAdHasFailed = true;
        mrewardedFailedCallback = std::move(rewardedFailedCallback);
    }
    loadRewardedVideoAds();
}

bool CSRewardedVideo::isRewardedVideoAdAvailable() const { return rewardedVideoAd && rewardedVideoAd->CanShowAd(); }

void CSRewardedVideo::update() {
    if (retryInSeconds_ >= 0.0) {
        retryInSeconds_ -= engine::Time::unscaledDeltaTime();
        // A negative value also stops the countdown, so the timer fires once per scheduleRetry. If
        // a video has become available meanwhile, the retry is dropped rather than replacing it.
        if (retryInSeconds_ < 0.0 && !isRewardedVideoAdAvailable()) {
            currentRewardedAdID = 1;
            loadRewardedVideoAds();
        }
    }
    if (rewardedVideoAdClosed) {
        if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
            rewardedVideoAdClosed = false;
            rewardedVideoAdisCompleted = false;
            // The flags and the member are emptied before the call, so a callback that asks for
            // another video can store its own without losing it.
            if (auto cb = std::exchange(rewardedVideoAdCallbackAction, nullptr)) cb();
        } else {
            rewardedVideoAdClosed = false;
            rewardedVideoAdisCompleted = false;
            log("Rewarded Video Ad is not completed or callback is Null.");
        }
        // A close is dealt with alone; a pending failure callback waits for the next frame.
        return;
    }
    if (rewardedVideoAdHasFailed) {
        rewardedVideoAdHasFailed = false;
        if (auto cb = std::exchange(mrewardedFailedCallback, nullptr)) cb();
    }
}

} // namespace game
