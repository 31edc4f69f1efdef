#include "game/services/CSRewardedInterestitial.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/UnitWaterfall.hpp"

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
} // namespace

CSRewardedInterestitial* CSRewardedInterestitial::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->rewardedInterestitial : nullptr;
}

void CSRewardedInterestitial::loadRewardedInterestitial() {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    RewardedInterRequest = sdk::ads::AdRequest{};
    const auto& id = UnitWaterfall::pick(currentRewardedInterID, cs->UseTrippleIDs, cs->RewardedInterestitialIdHigh,
                                         cs->RewardedInterestitialIdMed, cs->RewardedInterestitialIdLow);
    sdk::ads::RewardedInterstitialAd::Load(id, RewardedInterRequest,
        [this](std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error) {
            onLoaded(std::move(ad), error);
        });
}

// A retry calls loadRewardedInterestitial() straight from this callback, with the moved index. An
// advert held from before is kept when the load fails.
void CSRewardedInterestitial::onLoaded(std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error) {
    if (ad && !error) {
        rewardedInterstitialAd = std::move(ad);
        // Handlers go on once, when the advert object arrives, so no tokens are needed to remove
        // them before a repeat show.
        subscribe(*rewardedInterstitialAd);
        return;
    }
    log("Error in Loading adLoadCallback: " + (error ? error->GetMessage() : std::string()));
    auto* cs = CSUtility::Instance();
    if (cs && cs->UseTrippleIDs) {
        if (UnitWaterfall::advance(currentRewardedInterID) == UnitWaterfall::Next::Retry) {
            loadRewardedInterestitial();
            log("Showing RewardedInter No." + std::to_string(currentRewardedInterID));
            return;
        }
        log("Tried 3 RewardedInters, None Available.");
        return;
    }
    currentRewardedInterID = 1;
    log("Halting Tripple Rewarded Inters: Its disabled.");
}

void CSRewardedInterestitial::subscribe(sdk::ads::RewardedInterstitialAd& ad) {
    ad.OnAdFullScreenContentFailed.add([](const sdk::ads::AdError& e) {
        log("Rewarded interstitial ad has failed to present. " + e.GetMessage());
    });
    ad.OnAdFullScreenContentOpened.add([] {
        log("Rewarded interstitial ad has presented.");
        if (auto* cs = CSUtility::Instance()) {
            cs->lastAdShownTime = engine::Clock::now();
            cs->AdShowingAtTheMoment = true;
            cs->logSimpleEvent("RewardedInterShown");
        }
    });
    ad.OnAdFullScreenContentClosed.add([this] {
        log("Rewarded interstitial ad has dismissed presentation.");
        currentRewardedInterID = 1;
        auto* cs = CSUtility::Instance();
        if (cs) cs->lastAdShownTime = engine::Clock::now();
        loadRewardedInterestitial();
        if (cs) cs->AdShowingAtTheMoment = false;
        // update() waits for this flag before choosing a callback, so a reward earned while the
        // advert is still up is not reported until it closes.
        rewardedInterAdClosed = true;
    });
    ad.OnAdPaid.add([](const sdk::ads::AdValue&) { log("Rewarded interstitial ad has received a paid event."); });
    ad.OnAdClicked.add([] {
        if (auto* cs = CSUtility::Instance()) cs->logSimpleEvent("RewardedInterClicked");
    });
}

void CSRewardedInterestitial::showRewardedIntertitial(Callback completed, Callback notCompleted, Callback failed) {
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init funtion.");
        return;
    }
    // Stands before the callbacks are stored: a refused request must not replace those of the
    // advert on screen.
    if (cs->fullScreenAdvertUp()) {
        log("An advert is on screen; rewarded interstitial request ignored.");
        return;
    }
    rewardedInterNotCompletedCallBack = std::move(notCompleted);
    rewardedInterCompletedCallBack = std::move(completed);
    if (!cs->EnableRewardedInterestitial) {
        log("Rewarded Intertitial is disabled or SDK not Initiailized. Returning.");
        return;
    }
    log("Calling Rewarded Intertitial.");
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Show([this](sdk::ads::Reward) { rewardedInterAdCompleted = true; });
        return;
    }
    // With no advert held, the failure callback is not run here but by the next update(), and a
    // load from the first index is started for a later request.
    AdFailedtoShow = true;
    mrewardedInterFailedCallback = std::move(failed);
    log("rewardedInterstitialAd is Null");
    currentRewardedInterID = 1;
    loadRewardedInterestitial();
}

bool CSRewardedInterestitial::isRewardedIntertitialAvailable() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}

void CSRewardedInterestitial::update() {
    if (rewardedInterAdClosed) {
        rewardedInterAdClosed = false;
        // A reward before the close selects the completed callback; a close without one selects
        // the other. The reward flag is then cleared so it cannot count for the next advert.
        Callback& needed = rewardedInterAdCompleted ? rewardedInterCompletedCallBack : rewardedInterNotCompletedCallBack;
        rewardedInterAdCompleted = false;
        // The slot is emptied before the call, so a callback that starts another show can store
        // new ones without having them wiped.
        if (auto cb = std::exchange(needed, nullptr)) cb();
        else log("Rewarded Inter Ad is not completed or callback is Null.");
    }
    if (AdFailedtoShow) {
        AdFailedtoShow = false;
        if (auto cb = std::exchange(mrewardedInterFailedCallback, nullptr)) cb();
    }
}

} // namespace game
