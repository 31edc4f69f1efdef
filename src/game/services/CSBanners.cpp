#include "game/services/CSBanners.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/UnitWaterfall.hpp"

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
const char* word(bool v) { return v ? "True" : "False"; }
} // namespace

CSBanners* CSBanners::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->banners : nullptr;
}

void CSBanners::awake() {
    // It lives at the root of the splash scene: it stays with the facade that holds it.
    if (Instance() == this) engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

// Empties the four event lists completely, whoever added to them, so it suits a view that is about
// to be destroyed.
void CSBanners::unsubscribe(sdk::ads::BannerView& view) {
    view.OnBannerAdLoaded.clear();
    view.OnBannerAdLoadFailed.clear();
    view.OnAdFullScreenContentOpened.clear();
    view.OnAdFullScreenContentClosed.clear();
}

void CSBanners::subscribeSimple(sdk::ads::BannerView& view) {
    view.OnBannerAdLoaded.add([this] { SimpleHandleOnAdLoaded(); });
    view.OnBannerAdLoadFailed.add([this](const sdk::ads::LoadAdError& e) { SimpleHandleOnAdFailedToLoad(e); });
    view.OnAdFullScreenContentOpened.add([this] { SimpleHandleOnAdOpened(); });
    view.OnAdFullScreenContentClosed.add([this] { SimpleHandleOnAdClosed(); });
}

void CSBanners::subscribeBig(sdk::ads::BannerView& view) {
    view.OnBannerAdLoaded.add([this] { BigHandleOnAdLoaded(); });
    view.OnBannerAdLoadFailed.add([this](const sdk::ads::LoadAdError& e) { BigHandleOnAdFailedToLoad(e); });
    view.OnAdFullScreenContentOpened.add([this] { BigHandleOnAdOpened(); });
    view.OnAdFullScreenContentClosed.add([this] { BigHandleOnAdClosed(); });
}

void CSBanners::ShowBanner(BannerSize adSize, BannerPosition bannerPosition, bool overRideKestrelSize) {
    // Cancels an earlier hide request; otherwise SimpleHandleOnAdLoaded would take the new banner
    // down as soon as it loaded.
    bannerHideCallSent = false;
    log(std::string("Banner Size is Adaptive:") + word(isBannerAdaptive) + " Unless it is Overridden: Override Value is " +
        word(overRideKestrelSize));
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->AdsSDKInitialized) {
        bannerCalledBeforeInit = true;
        log("SDK is not Initialized. Make sure you have called init funtion.");
        return;
    }
    bannerBeingShown = true;
    // Stored before the panel check, so the request is not lost when the panel holds it back.
    CurrentSimpleBannerSize = adSize;
    CurrentSimpleBannerPosition = bannerPosition;
    if (cs->CPisBeingShown) {
        log("CP Being shown cannot show Banner.");
        cs->CpClosedBannerWasBeingShown = true;
        return;
    }
    if (!isBannerAdaptive || overRideKestrelSize) {
        log("Showing Custom Size Banner");
    } else {
        CurrentSimpleBannerSize = BannerSize::fullWidthAnchoredAdaptive();
        log("Showing Adaptive Banner");
    }
    if (SimplebannerView) {
        // Late answers of the old view must not reach the handlers, where a failure would advance
        // the counter that now serves the new view.
        unsubscribe(*SimplebannerView);
        SimplebannerView->Destroy();
    }
    const auto& id = UnitWaterfall::pick(currentBannerID, cs->UseTrippleIDs, cs->SimpleBannerIdHigh, cs->SimpleBannerIdMed,
                                         cs->SimpleBannerIdLow);
    SimplebannerView = std::make_shared<sdk::ads::BannerView>(id, CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
    SimpleBannerRequest = sdk::ads::AdRequest{};
    // The handlers go on before LoadAd, so an answer that arrives during the call is not missed.
    subscribeSimple(*SimplebannerView);
    SimplebannerView->LoadAd(SimpleBannerRequest);
}

void CSBanners::hideBanner() {
    // Set before the view check, so a hide also counts when there is no view, for instance after a
    // show that the panel held back.
    bannerBeingShown = false;
    bannerHideCallSent = true;
    if (!SimplebannerView) return;
    SimplebannerView->Destroy();
    SimplebannerView.reset();
    currentBannerID = 1;
    log("Hiding BannerAds");
}

void CSBanners::SimpleHandleOnAdLoaded() {
    log("BannerHandleAdLoaded event received");
    // Catches a load that finishes after a hide request. hideBanner sets the flag again, so it is
    // cleared after that call.
    if (bannerHideCallSent) {
        hideBanner();
        bannerHideCallSent = false;
    }
}

void CSBanners::SimpleHandleOnAdFailedToLoad(const sdk::ads::LoadAdError& args) {
    log("BannerHandleFailedToReceiveAd event received with message: " + args.GetMessage());
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    // The answer of a load the game has hidden since: walking on would put the banner back.
    if (!bannerBeingShown) {
        currentBannerID = 1;
        log("Banner was hidden; not trying the next one.");
        return;
    }
    if (!cs->UseTrippleIDs) {
        log("Tripple Ads Not Enabled. Discontinuing Banner Ads");
        cs->logSimpleEvent("SDK_BannerFailedtoLoad");
        return;
    }
    log("Starting Tripple Ads Configuration.    ");
    // The counter moves on before ShowBanner runs, because ShowBanner picks its unit by that
    // counter.
    if (UnitWaterfall::advance(currentBannerID) == UnitWaterfall::Next::Retry) {
        ShowBanner(CurrentSimpleBannerSize, CurrentSimpleBannerPosition, false);
        log("Showing Banner No." + std::to_string(currentBannerID));
        return;
    }
    log("Tried 3 Banners, None Available.");
    cs->logSimpleEvent("SDK_3_BannerFailtoLoad");
}

void CSBanners::SimpleHandleOnAdOpened() { log("BannerHandleAdOpened event received"); }
void CSBanners::SimpleHandleOnAdClosed() { log("BannerHandleAdClosed event received"); }

void CSBanners::showBigBanner(BannerPosition bigBannerPosition) {
    CurrentBigBannerPosition = bigBannerPosition;
    bigBannerHideCallSent = false;
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    BigbannerBeingShown = true;
    if (cs->CPisBeingShown) {
        log("CP Being shown cannot show BigBanner.");
        // It comes up when the panel closes.
        cs->CpClosedBigBannerWasBeingShown = true;
        return;
    }
    if (BigBannerView) {
        unsubscribe(*BigBannerView);
        BigBannerView->Destroy();
    }
    const auto& id = UnitWaterfall::pick(currentBigBannerID, cs->UseTrippleIDs, cs->BigBannerIdHigh, cs->BigBannerIdMed,
                                         cs->BigBannerIdLow);
    // Created at the requested position, but a shown AdvertSlot moves this view into its own
    // rectangle and scales it down to fit.
    BigBannerView = std::make_shared<sdk::ads::BannerView>(id, BannerSize::MediumRectangle, CurrentBigBannerPosition);
    BigBannerRequest = sdk::ads::AdRequest{};
    subscribeBig(*BigBannerView);
    BigBannerView->LoadAd(BigBannerRequest);
}

void CSBanners::hideBigBanner() {
    BigbannerBeingShown = false;
    bigBannerHideCallSent = true;
    if (!BigBannerView) return;
    BigBannerView->Destroy();
    BigBannerView.reset();
    currentBigBannerID = 1;
    log("Hiding BigBannerAds: ");
}

void CSBanners::BigHandleOnAdLoaded() {
    log("BigBannerHandleAdLoaded event received");
    if (bigBannerHideCallSent) {
        hideBigBanner();
        bigBannerHideCallSent = false;
    }
}

void CSBanners::BigHandleOnAdFailedToLoad(const sdk::ads::LoadAdError& args) {
    log("BigBannerHandleFailedToReceiveAd event received with message: " + args.GetMessage());
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    // The same guard as for the simple banner: a hidden banner must not come back through a retry,
    // and the next show begins with the first unit.
    if (!BigbannerBeingShown) {
        currentBigBannerID = 1;
        log("BigBanner was hidden; not trying the next one.");
        return;
    }
    if (!cs->UseTrippleIDs) {
        log("Tripple Ads Not Enabled. Discontinuing BigBanner Ads");
        cs->logSimpleEvent("BigBanerFailedtoLoad");
        return;
    }
    log("Starting Tripple Ads Configuration.    ");
    if (UnitWaterfall::advance(currentBigBannerID) == UnitWaterfall::Next::Retry) {
        showBigBanner(CurrentBigBannerPosition);
        log("Showing BigBanner No." + std::to_string(currentBigBannerID));
        return;
    }
    log("Tried 3 BigBanners, None Available.");
    cs->logSimpleEvent("SDK_3_B_BanerFailtoLoad");
}

void CSBanners::BigHandleOnAdOpened() { log("BigBannerHandleAdOpened event received"); }
void CSBanners::BigHandleOnAdClosed() { log("BigBannerHandleAdClosed event received"); }

} // namespace game
