#include "game/services/CSOpenAds.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/UnitWaterfall.hpp"

#include <fmt/format.h>

#include <chrono>

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
const char* word(bool v) { return v ? "True" : "False"; }
constexpr double kMaxAdAgeHours = 4.0;
constexpr double kForegroundGapSeconds = 30.0;
// A player coming back from a page the game opened for them is not greeted by an advert.
constexpr double kAfterOpenedPageSeconds = 60.0;
} // namespace

CSOpenAds* CSOpenAds::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->openAds : nullptr;
}

bool CSOpenAds::inSplashScene() const {
    auto* cs = CSUtility::Instance();
    return cs && cs->currentActiveSceneName == cs->SplashSceneName;
}

void CSOpenAds::switchToMainMenu() {
    // The timer and a late load can both ask; the first request is the one that counts.
    if (mainMenuRequested_) return;
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    mainMenuRequested_ = true;
    engine::SceneManager::loadSceneAsync(cs->MainMenuSceneName);
}

// The order of the blocks matters. Dismissal comes first, so a show in the same frame puts the
// backdrop up again afterwards. The start-up block precedes the load block, so the load it asks
// for goes out in the same frame. The show precedes the scene change, so its routine is started
// before the main menu begins to load.
void CSOpenAds::update() {
    auto* cs = CSUtility::Instance();
    if (OpenAdDismissed) {
        OpenAdDismissed = false;
        if (cs && engine::alive(cs->OpenAdBG)) cs->OpenAdBG->setActive(false);
    }
    if (CallFromKestrel_StartOpenAdFuntionality) {
        CallFromKestrel_StartOpenAdFuntionality = false;
        AdWaitCoroutine = startRoutine(MaxWaitToSwitchScenes());
        InternalOpeanAdOnStartup();
    }
    if (flg_LoadOpenAd) {
        flg_LoadOpenAd = false;
        LoadOpenAds();
    }
    if (flg_showOpenAd) {
        flg_showOpenAd = false;
        showOpenAds();
    }
    if (flg_stopSceneWaitCoroutines) {
        flg_stopSceneWaitCoroutines = false;
        stopSceneWaitCoroutines();
        switchToMainMenu();
    }
}

// With adverts disabled the splash does not sit out the wait: the stop flag raised here is handled
// later in the same update().
void CSOpenAds::InternalOpeanAdOnStartup() {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    if (cs->EnableOpenAds) {
        if (IsOpenAdAvailable()) return;
        flg_LoadOpenAd = true;
        log("Call sent to load OpenAds.");
        return;
    }
    if (inSplashScene()) {
        flg_stopSceneWaitCoroutines = true;
        log("Open Ads are disabled. Cannot Show.");
    }
}

void CSOpenAds::LoadOpenAds() {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    log("Loading Open Ads. ");
    // App-open loads follow the index whether or not the scheme is on.
    _OpenAdID = UnitWaterfall::pick(CurrentOpenAdID, true, cs->OpenAdIDHigh, cs->OpenAdIDMed, cs->OpenAdIDLow);
    sdk::ads::AppOpenAd::Load(_OpenAdID, engine::Screen::orientation(), sdk::ads::AdRequest{},
        [this](std::shared_ptr<sdk::ads::AppOpenAd> ad, std::optional<sdk::ads::LoadAdError> error) { onLoaded(std::move(ad), error); });
}

// Handles both outcomes of a load. The advert held before is destroyed first in either case, so a
// failed load leaves nothing to show.
void CSOpenAds::onLoaded(std::shared_ptr<sdk::ads::AppOpenAd> ad, std::optional<sdk::ads::LoadAdError> error) {
    if (Openad) {
        Openad->Destroy();
        Openad.reset();
    }
    auto* cs = CSUtility::Instance();
    if (!ad || error) {
        log("Failed to load the open ad. (reason: {0}) " + (error ? error->GetMessage() : std::string()));
        // Without the three-unit scheme, one failure ends the attempt once the SDK is initialised;
        // otherwise the index moves on and a retry is flagged. The retry returns early, so the
        // splash is not released until the tries run out or the timed wait ends.
        if (cs && !cs->UseTrippleIDs && cs->AdsSDKInitialized) {
            log("Tripple IDs are not enabled. Returning.");
        } else {
            if (UnitWaterfall::advance(CurrentOpenAdID) == UnitWaterfall::Next::Retry) {
                log("Trying OpenAd No: " + std::to_string(CurrentOpenAdID));
                flg_LoadOpenAd = true;
                return;
            }
            log("Tried 3 Open Ads None Available; Returning.");
        }
        if (inSplashScene()) flg_stopSceneWaitCoroutines = true;
        return;
    }
    log("Open Ad ID: " + std::to_string(CurrentOpenAdID) + " Loaded.");
    Openad = std::move(ad);
    loadTime = engine::Clock::now();
    // A load that lands while the splash is up is shown at once, and this happens once per
    // component. One that arrives after the timed wait has switched scenes just stays in Openad
    // for a later return to the foreground.
    if (inSplashScene() && !openAdIsShownOnceOnStart) {
        openAdIsShownOnceOnStart = true;
        flg_stopSceneWaitCoroutines = true;
        flg_showOpenAd = true;
    }
}

// The age in seconds is turned into hours: 5400 s gives 1.5 and passes, 14400 s gives 4.0 and
// fails. loadTime has a value even before a load, so the pointer test is what rules out that case.
bool CSOpenAds::IsOpenAdAvailable() {
    double hours = engine::Clock::secondsBetween(loadTime, engine::Clock::now()) / 3600.0;
    log(fmt::format("IsOpenAdAvailable Values: {}", hours));
    log(Openad ? "OpenAd is not Null." : "OpenAd is Null.");
    return Openad && hours < kMaxAdAgeHours;
}

void CSOpenAds::showOpenAds() {
    if (!IsOpenAdAvailable()) {
        log("Open Ad is not Available at the moment.");
        return;
    }
    log("Open Ad Show call Started.");
    if (isShowingOpenAd) {
        log("Open Ad Not Available, Already Showing. Returning.");
        return;
    }
    // The same advert can be requested again before it has opened, so handlers from the earlier
    // request come off first; otherwise its close or failure would be handled twice.
    unsubscribe(*Openad);
    subscribe(*Openad);
    if (auto* cs = CSUtility::Instance(); cs && engine::alive(cs->OpenAdBG)) cs->OpenAdBG->setActive(true);
    startRoutine(showOpenAdInternalCoroutine(0.2f));
}

engine::Routine CSOpenAds::showOpenAdInternalCoroutine(float delay) {
    co_await engine::realSeconds(delay);
    showOpenAdInternal();
}

void CSOpenAds::showOpenAdInternal() {
    log("Test OpenAdInternal");
    if (Openad && Openad->CanShowAd()) {
        Openad->Show();
        return;
    }
    log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
    // No event will take the backdrop down on this path.
    OpenAdDismissed = true;
}

// The token positions must match those in subscribe(): 0 closed, 1 failed, 2 opened, 3 impression,
// 4 paid.
void CSOpenAds::unsubscribe(sdk::ads::AppOpenAd& ad) {
    ad.OnAdFullScreenContentClosed.remove(handlerTokens_[0]);
    ad.OnAdFullScreenContentFailed.remove(handlerTokens_[1]);
    ad.OnAdFullScreenContentOpened.remove(handlerTokens_[2]);
    ad.OnAdImpressionRecorded.remove(handlerTokens_[3]);
    ad.OnAdPaid.remove(handlerTokens_[4]);
}

// Undoes the hiding done when the advert opened. Each flag is cleared after use, so a banner that
// was not up before the next advert is not brought back by its close.
void CSOpenAds::bringBackBanners() {
    auto* cs = CSUtility::Instance();
    auto* banners = CSBanners::Instance();
    if (!cs || !banners) return;
    if (cs->CpClosedBannerWasBeingShown) {
        cs->ShowBanner(banners->CurrentSimpleBannerSize, banners->CurrentSimpleBannerPosition, false);
        cs->CpClosedBannerWasBeingShown = false;
    }
    if (cs->CpClosedBigBannerWasBeingShown) {
        cs->showBigBanner(banners->CurrentBigBannerPosition);
        cs->CpClosedBigBannerWasBeingShown = false;
    }
}

void CSOpenAds::subscribe(sdk::ads::AppOpenAd& ad) {
    handlerTokens_[0] = ad.OnAdFullScreenContentClosed.add([this] {
        log("Closed app open ad");
        isShowingOpenAd = false;
        Openad.reset();
        CurrentOpenAdID = 1;
        // Stamps the close, not the opening, so the focus change that follows an advert falls
        // inside the 30-second gap and does not trigger another.
        if (auto* cs = CSUtility::Instance()) cs->lastAdShownTime = engine::Clock::now();
        if (ShowMultipleOpenAds) flg_LoadOpenAd = true;
        bringBackBanners();
        OpenAdDismissed = true;
    });
    handlerTokens_[1] = ad.OnAdFullScreenContentFailed.add([this](const sdk::ads::AdError& e) {
        log("Failed to present the ad (reason: {0}) " + e.GetMessage());
        flg_LoadOpenAd = true;
        Openad.reset();
        bringBackBanners();
        OpenAdDismissed = true;
    });
    handlerTokens_[2] = ad.OnAdFullScreenContentOpened.add([this] {
        auto* cs = CSUtility::Instance();
        auto* banners = CSBanners::Instance();
        if (cs && banners) {
            // Hidden first: a hide clears what the close restores.
            if (banners->bannerBeingShown) {
                cs->hideBanner();
                cs->CpClosedBannerWasBeingShown = true;
            }
            if (banners->BigbannerBeingShown) {
                cs->hideBigBanner();
                cs->CpClosedBigBannerWasBeingShown = true;
            }
        }
        isShowingOpenAd = true;
        log("Displayed app open ad");
    });
    handlerTokens_[3] = ad.OnAdImpressionRecorded.add([] { log("Recorded ad impression"); });
    handlerTokens_[4] = ad.OnAdPaid.add([](const sdk::ads::AdValue& v) {
        log("Received paid event. (currency: {0}, value: {1} " + v.CurrencyCode + ":" + std::to_string(v.Value));
    });
}

engine::Routine CSOpenAds::MaxWaitToSwitchScenes() {
    co_await engine::seconds(maxWaitToShowOpenAd);
    if (inSplashScene()) {
        log("Scene Switched after Waiting for Ad.");
        switchToMainMenu();
    }
}

void CSOpenAds::startSceneWaitCoroutine() { AdWaitCoroutine = startRoutine(MaxWaitToSwitchScenes()); }

void CSOpenAds::stopSceneWaitCoroutines() {
    if (AdWaitCoroutine != 0) stopRoutine(AdWaitCoroutine);
    AdWaitCoroutine = 0;
}

bool CSOpenAds::shouldShowOpenAdOnAppStateChanged() {
    auto* cs = CSUtility::Instance();
    if (!cs) return false;
    double seconds = engine::Clock::secondsBetween(cs->lastAdShownTime, engine::Clock::now());
    log(fmt::format("LastAdShow Time: {}", seconds));
    return seconds > kForegroundGapSeconds;
}

void CSOpenAds::checkForOpenAdsOnStateChanged(bool focus) {
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    bool gap = shouldShowOpenAdOnAppStateChanged();
    // Nothing full-screen up: no advert, and no cross-promotion panel either.
    bool noneUp = !cs->fullScreenAdvertUp();
    double sincePage = engine::Clock::secondsBetween(engine::Application::lastOpenedAt(), engine::Clock::now());
    if (sincePage < kAfterOpenedPageSeconds) {
        log(fmt::format("Cannot Show Open Ads on State Changed: a page was opened {:.0f} s ago.", sincePage));
        return;
    }
    if (focus && showOpenAds3rdPartyDependancy && ShowMultipleOpenAds && gap && noneUp && cs->EnableOpenAds) {
        flg_showOpenAd = true;
        log("Showing OpenAd on State Changed.");
        return;
    }
    log(fmt::format("Cannot Show Open Ads on State Changed.{} : {} : {} : {}", word(ShowMultipleOpenAds), word(gap), word(noneUp),
                    word(cs->EnableOpenAds)));
}

} // namespace game
