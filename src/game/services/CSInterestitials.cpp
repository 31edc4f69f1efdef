#include "game/services/CSInterestitials.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/UnitWaterfall.hpp"

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
} // namespace

CSInterestitials* CSInterestitials::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->interestitials : nullptr;
}

void CSInterestitials::loadInterestitials() {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    // The pointer stays set until a successful load replaces it, so ShowInterestitial also asks
    // CanShowAd before showing.
    if (interstitial) interstitial->Destroy();
    const auto& id = UnitWaterfall::pick(currrentInterID, cs->UseTrippleIDs, cs->InterestitialIdHigh, cs->InterestitialIdMed,
                                         cs->InterestitialIdLow);
    Interrequest = sdk::ads::AdRequest{};
    sdk::ads::InterstitialAd::Load(id, Interrequest,
        [this](std::shared_ptr<sdk::ads::InterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error) { onLoaded(std::move(ad), error); });
}

void CSInterestitials::onLoaded(std::shared_ptr<sdk::ads::InterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error) {
    if (ad && !error) {
        // The unit counter is left as it is on success; it returns to 1 when the advert closes.
        interstitial = std::move(ad);
        log("InterHandleAdLoaded event received");
        subscribe(*interstitial);
        return;
    }
    if (error) log("InterHandleFailedToReceiveAd event received with message: " + error->GetMessage());
    else log("InterHandleFailedToReceiveAd event received");
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->UseTrippleIDs) {
        log("Tripple IDs not enabled. Cannot move Forward.");
        return;
    }
    log("Starting Tripple Ads Configuration.");
    // The counter moves on first, so loadInterestitials picks the next unit.
    if (UnitWaterfall::advance(currrentInterID) == UnitWaterfall::Next::Retry) {
        loadInterestitials();
        log("Loading Inter No." + std::to_string(currrentInterID));
        return;
    }
    log("Tried 3 Inters, None Available.");
    log("Not Loading Inters Any More.");
    cs->logSimpleEvent("SDK_3_InterFailtoLoad");
}

void CSInterestitials::subscribe(sdk::ads::InterstitialAd& ad) {
    ad.OnAdFullScreenContentOpened.add([this] {
        log("InterHandleAdOpening event received");
        if (auto* cs = CSUtility::Instance()) {
            cs->lastAdShownTime = engine::Clock::now();
            cs->AdShowingAtTheMoment = true;
            cs->logSimpleEvent("InterestitialShown");
        }
    });
    ad.OnAdFullScreenContentClosed.add([this] {
        log("InterHandleAdClosed event received");
        auto* cs = CSUtility::Instance();
        // Stamped on opening and again here, so the interval counts from the moment the advert
        // closes.
        if (cs) cs->lastAdShownTime = engine::Clock::now();
        // Reset before loading, since loadInterestitials picks its unit by this counter.
        currrentInterID = 1;
        loadInterestitials();
        if (cs) cs->AdShowingAtTheMoment = false;
        // The callback is left to update, so it runs after this event handler has finished and not
        // inside it.
        if (InterAdClosedCallBack) CallInterAdClosedEvent = true;
    });
    ad.OnAdImpressionRecorded.add([] { log("InterHandleAdRecorded event received"); });
    ad.OnAdClicked.add([] {
        log("InterHandleAdClicked event received");
        if (auto* cs = CSUtility::Instance()) cs->logSimpleEvent("InterestitialClicked");
    });
    ad.OnAdFullScreenContentFailed.add([](const sdk::ads::AdError& e) {
        log("InterHandleAdFailedToShowAd event received with error: " + e.GetMessage());
    });
    ad.OnAdPaid.add([](const sdk::ads::AdValue& v) {
        log("InterHandleAdOnAdPaid event received (currency: " + v.CurrencyCode + ", value: " + std::to_string(v.Value));
    });
}

// With CrossPromoCount 2, requests that find adCounter at 0 and 1 go to the advert, and the one
// that finds 2 goes to the panel. The test for at least 1 is needed because 0 divides evenly too.
bool CSInterestitials::crossPromoTurn() const {
    auto* cs = CSUtility::Instance();
    // A count of 0 or below means the cross-promotion never takes a turn.
    return cs && cs->EnableCrossPromo && cs->CrossPromoCount > 0 && adCounter >= 1 && adCounter % cs->CrossPromoCount == 0;
}

bool CSInterestitials::ShowInterestitial(Callback InterestitialAdClosedEvent) {
    auto* cs = CSUtility::Instance();
    // Reloading now would destroy the advert on screen, and its close event with it.
    if (cs && cs->fullScreenAdvertUp()) {
        log("An advert is on screen; interstitial request ignored.");
        return false;
    }
    // An empty argument leaves an earlier stored callback in place.
    if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
    if (!cs || !cs->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init funtion.");
        return false;
    }
    if (!cs->canShowInterBecauseOfTimeCheck()) {
        log("Cannot Show Ads because of time.");
        return false;
    }
    // After a panel failure this call goes straight to the advert and does not return to
    // internalShowCPAd, which could fail again. Clearing the flag first limits the detour to one
    // call.
    if (cs->cpHasFailed) {
        cs->cpHasFailed = false;
        log("CP has Failed trying to show other Ad");
        if (interstitial && interstitial->CanShowAd()) {
            interstitial->Show();
            ++adCounter;
            return true;
        }
        log("Inter Ad Failed to Show.");
        currrentInterID = 1;
        loadInterestitials();
        return false;
    }
    if (!interstitial) {
        log("InterAd is Null or No InterAd availebl at the moment.");
        return cs->internalShowCPAd();
    }
    if (crossPromoTurn()) {
        // The turn is spent whatever internalShowCPAd then answers.
        adCounter = 0;
        return cs->internalShowCPAd();
    }
    if (interstitial->CanShowAd()) {
        interstitial->Show();
        ++adCounter;
        return true;
    }
    loadInterestitials();
    currrentInterID = 1;
    return cs->internalShowCPAd();
}

void CSInterestitials::update() {
    if (!CallInterAdClosedEvent) return;
    log("Calling Inter Ad Closed Custom Event.");
    // Flag and callback are both taken before the call, so a callback that requests another
    // interstitial can store a new one without losing it.
    CallInterAdClosedEvent = false;
    if (auto cb = std::exchange(InterAdClosedCallBack, nullptr)) cb();
}

} // namespace game
