#include "game/services/CSUtility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSInterestitials.hpp"
#include "game/services/CSKestrel.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSRewardedInterestitial.hpp"
#include "game/services/CSRewardedVideo.hpp"
#include "game/services/ServicesSettingsTable.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/TestUnitIds.hpp"
#include "sdk/quality/QualityControl.hpp"

#include <fmt/format.h>

#include <chrono>

namespace game {
namespace {
engine::ResetHook resetHook([] { CSUtility::_Instance = nullptr; });
constexpr const char* kUserReviewedKey = "userhasreviewed";
} // namespace

// Whichever comes first, this search or awake, registers the component and keeps it across scene
// changes. A failed search is not remembered, so each call searches again until one is found.
CSUtility* CSUtility::Instance() {
    if (_Instance) return _Instance;
    if (auto* found = engine::findObjectOfType<CSUtility>()) {
        _Instance = found;
        engine::SceneManager::dontDestroyOnLoad(&found->gameObject());
    }
    return _Instance;
}

void CSUtility::awake() {
    if (!_Instance) {
        _Instance = this;
        engine::SceneManager::dontDestroyOnLoad(&gameObject());
    }
}

void CSUtility::onDestroy() {
    if (_Instance == this) _Instance = nullptr;
}

// Runs at every enabling, so its two halves have separate guards: the scene subscription is
// renewed after each onDisable, while the start-up below happens once per component.
void CSUtility::onEnable() {
    // Token 0 means not subscribed. The handler captures this, so onDisable has to remove it.
    if (sceneLoadedToken_ == 0)
        sceneLoadedToken_ = engine::SceneManager::addSceneLoaded([this](engine::Scene& s) { currentActiveSceneName = s.name(); });
    if (startedOnce_) return;
    startedOnce_ = true;
    log("Start Method Called.");
    // The handler above reports only scenes loaded from now on, so the current one is named by
    // hand.
    currentActiveSceneName = SplashSceneName;
    engine::Screen::setNeverSleep(true);
    startConsenting();
}

void CSUtility::onDisable() {
    if (sceneLoadedToken_ != 0) engine::SceneManager::removeSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

// Carries out requests left as flags by other calls. Each flag is lowered before the work, so a
// request raised during it is kept for the next frame.
void CSUtility::update() {
    if (StartKestrelInitialization) {
        StartKestrelInitialization = false;
        CSKestrel::Instance()->InitializeKestrel();
    }
    if (flg_openOrchardReviewDialog) {
        flg_openOrchardReviewDialog = false;
        if (auto* review = CSOrchardPlayReviewManager::Instance()) review->ShowRateUsDialog();
    }
}

// On the desktop only a window brought back from minimised or hidden returns from the background; a
// focus change (alt-tab, a page in the browser) is not one.
void CSUtility::onApplicationPause(bool paused) {
    if (paused) {
        log("The App is in Bckground");
        return;
    }
    log("The App is No Longer in Bckground");
    if (auto* open = CSOpenAds::Instance()) open->checkForOpenAdsOnStateChanged(true);
}

// The banner defaults are taken from every call, but the rest runs only for the first. That part
// binds button listeners, which a second pass would bind twice.
void CSUtility::initCSUtility(BannerSize DefaultBannerSize, BannerPosition DefaultBannerPosition, bool isDefaultBannerAdaptive) {
    engine::log("SDK VERSION: " + sdkVersion);
    if (auto* banners = CSBanners::Instance()) {
        banners->CurrentSimpleBannerSize = DefaultBannerSize;
        banners->CurrentSimpleBannerPosition = DefaultBannerPosition;
        banners->CurrentBannerTypeIsAdaptive = isDefaultBannerAdaptive;
    }
    // A second call while the network is still starting must not start it (and the fetches) again.
    if (AdsSDKInitialized || initStarted_) return;
    initStarted_ = true;

    // Must come before Initialize: onAdsReady starts loads that read the unit identifiers, so the
    // test ones have to be in place by then.
    applyTestMode();
    startQualityControl();
    sdk::ads::AdNetwork::Initialize([this](sdk::ads::InitializationStatus) { onAdsReady(); });
    if (EnableCrossPromo) fetchCPData();
    // Bound whatever the switch says: remote values can turn the cross-promotion on later.
    if (CPAdClose) CPAdClose->addListener([this] { onCPAdClosed(); });
    if (CPImageClickable)
        if (auto* b = CPImageClickable->getComponent<engine::Button>()) b->addListener([this] { onAdCPClicked(); });
    if (CPInstallButton) CPInstallButton->addListener([this] { onAdCPClicked(); });
    if (auto* review = CSOrchardPlayReviewManager::Instance()) review->loadData();
    if (customRemoteValuesFuntion) CSKestrel::Instance()->addCustomRemoteValuesToDefaults(customRemoteValuesFuntion);
}

// The eighteen unit identifiers with the network's test identifier of their format, for swapping the
// test ones in and the configured ones back.
std::vector<std::pair<std::string*, const char*>> CSUtility::unitIds() {
    using sdk::ads::TestUnitIds;
    // Chooses by how the field name begins: RewardedVideoIdMed gets the rewarded identifier,
    // BigBannerIdLow matches no prefix and gets the banner one. RewardedInterestitialIdLow is not
    // caught by the Interestitial test, because that word is not at its start.
    auto test = [](std::string_view name) {
        if (name.starts_with("OpenAd")) return TestUnitIds::AppOpen;
        if (name.starts_with("Interestitial")) return TestUnitIds::Interstitial;
        if (name.starts_with("RewardedVideo")) return TestUnitIds::Rewarded;
        if (name.starts_with("RewardedInterestitial")) return TestUnitIds::RewardedInterstitial;
        return TestUnitIds::Banner;
    };
// Pairs a field's address with the identifier chosen from its spelling, so OpenAdIDHigh becomes
// {&OpenAdIDHigh, test("OpenAdIDHigh")}. Renaming a field can thus change its format.
#define BS_UNIT_ID(name) {&name, test(#name)},
    return {BS_SERVICES_UNIT_IDS(BS_UNIT_ID)};
#undef BS_UNIT_ID
}

void CSUtility::applyTestMode() {
    auto ids = unitIds();
    // Saved on the first call only, while the fields still hold the configured values; a later
    // save could record test identifiers as configured ones. Values are matched by position, so
    // unitIds must keep its order.
    if (configuredUnitIds_.empty())
        for (auto& [id, test] : ids) configuredUnitIds_.push_back(*id);
    for (size_t i = 0; i < ids.size(); ++i) *ids[i].first = EnableTestMode ? ids[i].second : configuredUnitIds_[i];
}

// Callable repeatedly: the first call with the switch on starts it, and switching off later does
// not stop it.
void CSUtility::startQualityControl() {
    if (!EnableQualityControl || qualityControlStarted_) return;
    qualityControlStarted_ = true;
    sdk::quality::QualityControl::create();
    sdk::quality::QualityControl::start();
    log("QC Started");
}

// Does nothing before initCSUtility has started, since that reads the same settings itself.
// testModeBefore is the value from before the remote ones were stored, so identifiers are swapped
// only on a real change.
void CSUtility::onRemoteValuesApplied(bool testModeBefore) {
    // Only loads after this point use the other identifiers; an advert already held stays.
    if (initStarted_ && EnableTestMode != testModeBefore) {
        applyTestMode();
        log(std::string("Test mode ") + (EnableTestMode ? "on" : "off") + " from the remote settings: unit ids switched.");
    }
    if (initStarted_) startQualityControl();
    if (initStarted_) refetchCPDataIfChanged();
    if (auto* review = CSOrchardPlayReviewManager::Instance(); review && initStarted_) review->loadData();
}

void CSUtility::onAdsReady() {
    // A repeated ready report must not request the adverts a second time.
    if (AdsSDKInitialized) return;
    AdsSDKInitialized = true;
    log("Ads SDK Initialized");
    auto* banners = CSBanners::Instance();
    if (EnableBannerOnInit || (banners && banners->bannerCalledBeforeInit)) {
        if (banners) {
            // Uses the size and position held by the banner component, which initCSUtility fills
            // with its defaults.
            ShowBanner(banners->CurrentSimpleBannerSize, banners->CurrentSimpleBannerPosition, false);
            banners->bannerCalledBeforeInit = false;
        }
        if (auto cb = std::exchange(SDKInitSuccessCallback, nullptr)) cb();
    }
    // These are the first loads only; the rewarded video component requests its later ones itself,
    // after a close, an unsuccessful show or a retry wait.
    if (auto* inter = CSInterestitials::Instance()) inter->loadInterestitials();
    if (auto* rewarded = CSRewardedVideo::Instance()) rewarded->loadRewardedVideoAds();
    if (EnableRewardedInterestitial)
        if (auto* ri = CSRewardedInterestitial::Instance()) ri->loadRewardedInterestitial();
}

void CSUtility::ShowBanner(BannerSize adSize, BannerPosition bannerPosition, bool overRideKestrelSize) {
    if (auto* b = CSBanners::Instance()) b->ShowBanner(adSize, bannerPosition, overRideKestrelSize);
}
void CSUtility::showBigBanner(BannerPosition bigBannerPosition) {
    if (auto* b = CSBanners::Instance()) b->showBigBanner(bigBannerPosition);
}
// A hide asked for while the cross-promotion panel is up wins over the panel's own restore at its close.
void CSUtility::hideBanner() {
    CpClosedBannerWasBeingShown = false;
    if (auto* b = CSBanners::Instance()) b->hideBanner();
}
void CSUtility::hideBigBanner() {
    CpClosedBigBannerWasBeingShown = false;
    if (auto* b = CSBanners::Instance()) b->hideBigBanner();
}

// Without an interstitial component the answer is false and interAdClosed is never run, so the
// caller has to continue by itself on false.
bool CSUtility::ShowInterestitial(Callback interAdClosed) {
    auto* inter = CSInterestitials::Instance();
    return inter && inter->ShowInterestitial(std::move(interAdClosed));
}

void CSUtility::showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback) {
    if (auto* rv = CSRewardedVideo::Instance()) rv->showRewardedVideoAds(std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
}

void CSUtility::showRewardedIntertitial(Callback completed, Callback notCompleted, Callback failed) {
    if (auto* ri = CSRewardedInterestitial::Instance())
        ri->showRewardedIntertitial(std::move(completed), std::move(notCompleted), std::move(failed));
}

bool CSUtility::isRewardedVideoAvailable() {
    auto* rv = CSRewardedVideo::Instance();
    return rv && rv->rewardedVideoAd && rv->rewardedVideoAd->CanShowAd();
}

// No single flag covers every case: the cross-promotion panel and app-open adverts keep their own.
// showRewardedVideoAds refuses a request while this is true.
bool CSUtility::fullScreenAdvertUp() const {
    auto* open = CSOpenAds::Instance();
    return AdShowingAtTheMoment || CPisBeingShown || (open && open->isShowingOpenAd);
}

bool CSUtility::isRewardedInterestitialAvailble() {
    auto* ri = CSRewardedInterestitial::Instance();
    return ri && ri->isRewardedIntertitialAvailable();
}

void CSUtility::logSimpleEvent(const std::string& eventName) { CSKestrel::Instance()->logSimpleEvent(eventName); }

void CSUtility::logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue) {
    CSKestrel::Instance()->logParameterizedEvent(eventName, parameterName, parameterValue);
}

int64_t CSUtility::getRemoteLong(const std::string& key, int64_t DefaultValue) {
    return CSKestrel::Instance()->getRemoteLong(key, DefaultValue);
}
bool CSUtility::getRemoteValuebool(const std::string& key, bool DefaultValue) {
    return CSKestrel::Instance()->getRemoteValuebool(key, DefaultValue);
}
double CSUtility::getValueDouble(const std::string& key, double DefaultValue) {
    return CSKestrel::Instance()->getValueDouble(key, DefaultValue);
}
std::string CSUtility::getValueString(const std::string& key, const std::string& DefaultValue) {
    return CSKestrel::Instance()->getValueString(key, DefaultValue);
}

void CSUtility::setCustomRemoteValues(std::function<void(sdk::analytics::ConfigDefaults&)> fn) {
    customRemoteValuesFuntion = std::move(fn);
}

void CSUtility::setSDKInitCallback(Callback cb) { SDKInitSuccessCallback = std::move(cb); }

// The comparison is strict: with adTimerInter at 30, 30.0 s is still too early and 30.5 s passes.
// lastAdShownTime starts at the component's creation, so the first interstitial is held back as
// well.
bool CSUtility::canShowInterBecauseOfTimeCheck() {
    double seconds = engine::Clock::secondsBetween(lastAdShownTime, engine::Clock::now());
    log(fmt::format("LastAdShow Time: {}/{}", seconds, adTimerInter));
    return seconds > double(adTimerInter);
}

void CSUtility::log(std::string_view msg) {
    if (EnableLogs) {
        engine::log(std::string("CustomUtilitiesSettings: ").append(msg));
    } else if (logOnce) {
        // The first suppressed message prints this notice instead; later ones are silent, as
        // nothing here raises logOnce again.
        logOnce = false;
        engine::log("CustomUtilitiesSettings: All Logs are Disabled");
    }
}

void CSUtility::layerLog(std::string_view msg) {
    if (auto* cs = Instance()) cs->log(msg);
}

void CSUtility::setUserReviewValue(int value) { engine::Prefs::setInt(kUserReviewedKey, value); }

// A missing entry reads as 0, meaning not reviewed. Any other stored value blocks the rating
// dialog.
int CSUtility::getUserReviewValue() const { return engine::Prefs::getInt(kUserReviewedKey, 0); }

void CSUtility::ShowRateUsDialog(int currentGameLevel) {
    auto* review = CSOrchardPlayReviewManager::Instance();
    if (!review || !review->EnableInAppReview) {
        log("Review System is Disabled.");
        return;
    }
    log("Review System is Enabled. Starting Review Logic.");
    if (getUserReviewValue() != 0) {
        log("Cannot Show Review, Already done by User.");
        return;
    }
    // Equality, not a minimum: with UserReviewLevelNo at 5, levels 4 and 6 show nothing. Level 5
    // can bring the dialog up again for as long as the stored review value stays 0.
    if (currentGameLevel != UserReviewLevelNo) {
        log("Level Not Matched.Rating Dialog will not be shown.");
        return;
    }
    log("Level Matched.Trying to Show Rating Dialog");
    // The dialog is a raw pointer that may never have been assigned, hence the check.
    if (engine::alive(RateUsDialog)) RateUsDialog->setActive(true);
}

// Only raises the flag; the next update opens the store's dialog.
void CSUtility::openReviewDialogByOrchard() { flg_openOrchardReviewDialog = true; }

void CSUtility::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("CPInter", CPInter)
        .need("CPImage", CPImage)
        .need("CPImageClickable", CPImageClickable)
        .need("crossImage", crossImage)
        .need("CrossAdTimer", CrossAdTimer)
        .need("timerText", timerText)
        .need("CPAdClose", CPAdClose)
        .need("CPInstallButton", CPInstallButton)
        .need("OpenAdBG", OpenAdBG)
        .need("RateUsDialog", RateUsDialog)
        .need("interestitials", interestitials)
        .need("rewardedVideo", rewardedVideo)
        .need("rewardedInterestitial", rewardedInterestitial)
        .need("openAds", openAds)
        .need("banners", banners)
        .need("reviewManager", reviewManager);
}

} // namespace game
