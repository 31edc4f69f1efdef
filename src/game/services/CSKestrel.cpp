#include "game/services/CSKestrel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/SettingRange.hpp"
#include "sdk/analytics/Analytics.hpp"

#include <fmt/format.h>

namespace game {
namespace {
engine::ResetHook resetHook([] { CSKestrel::_Instance.reset(); });

void log(std::string_view msg) { CSUtility::layerLog(msg); }
const char* word(bool v) { return v ? "True" : "False"; }
constexpr auto kCacheExpiry = std::chrono::hours(12);
} // namespace

CSKestrel* CSKestrel::Instance() {
    if (!_Instance) _Instance = std::make_unique<CSKestrel>();
    return _Instance.get();
}

void CSKestrel::InitializeKestrel() {
    sdk::analytics::Analytics::CheckAndFixDependenciesAsync([](sdk::analytics::DependencyStatus status) {
        if (_Instance) _Instance->onDependencies(status);
    });
}

void CSKestrel::onDependencies(sdk::analytics::DependencyStatus status) {
    if (status != sdk::analytics::DependencyStatus::Available) {
        engine::logError(fmt::format("Could not resolve all Kestrel dependencies: {}", sdk::analytics::toString(status)));
        if (auto* cs = CSUtility::Instance()) cs->GetValuesFromKestrel = false;
        startOpenAdFlow();
        return;
    }
    buildDefaults();
    sdk::analytics::RemoteConfig::SetDefaultsAsync(*defaults, [] {
        auto* self = _Instance.get();
        if (!self) return;
        self->_KestrelOkToUse = true;
        log("Kestrel is ready");
        auto* cs = CSUtility::Instance();
        if (!cs || !cs->GetValuesFromKestrel) {
            // Nothing else would let the splash scene go on to the menu.
            self->startOpenAdFlow();
            return;
        }
        self->fetchAndApply();
    });
}

void CSKestrel::buildDefaults() {
    sdk::analytics::ConfigDefaults d;
    auto* cs = CSUtility::Instance();
    if (!cs) {
        defaults = std::move(d);
        return;
    }
    auto* open = CSOpenAds::Instance();
    auto* banners = CSBanners::Instance();
    auto* review = CSOrchardPlayReviewManager::Instance();
    const CSUtility& u = *cs;
    d["SDKEnableLogs"] = u.EnableLogs;
    d["SDKTestMode"] = u.EnableTestMode;
    d["SDKUseTrippleIDs"] = u.UseTrippleIDs;
    d["SDKDoubleBannerAds"] = u.DoubleBannerAds;
    d["SDKEnableOpenAds"] = u.EnableOpenAds;
    d["SDKMultipleOpenAds"] = open ? open->ShowMultipleOpenAds : true;
    d["SDKEnableCrossPromo"] = u.EnableCrossPromo;
    d["SDKEnableCrossPromoIcon"] = u.EnableCrossPromoIcon;
    d["SDKCrossPromoCount"] = int32_t(u.CrossPromoCount);
    d["SDKEnableQualityControl"] = u.EnableQualityControl;
    d["SDK_CP_Data"] = u.SDK_CP_Data;
    d["SDK_adTimerInter"] = int32_t(u.adTimerInter);
    d["SDKisBannerAdaptive"] = banners ? banners->isBannerAdaptive : true;
    d["SDKEnableKestrelLogs"] = u.enableKestrelLogs;
    d["SDKmaxWaitToShowOpenAd"] = int32_t(7);
    d["UserReviewLevelNo"] = int32_t(5);
    d["SDKEnableInAppReview"] = review ? review->EnableInAppReview : true;
    // Caller-defined defaults set before initialisation join the table before it is registered.
    if (cs->customRemoteValuesFuntion) cs->customRemoteValuesFuntion(d);
    defaults = std::move(d);
}

namespace {
// How long start-up waits for the remote settings, in the game's real time. The download has its own
// wall-clock timeout; this bound keeps the splash moving however the clocks compare.
constexpr double kFetchWaitSeconds = 5.0;

engine::Routine FetchDeadline() {
    co_await engine::realSeconds(kFetchWaitSeconds);
    if (auto* self = CSKestrel::_Instance.get()) self->fetchTimedOut();
}
} // namespace

void CSKestrel::fetchAndApply() {
    fetchSettled_ = false;
    if (auto* cs = CSUtility::Instance()) {
        sdk::analytics::RemoteConfig::setAddress(cs->RemoteSettingsAddress);
        cs->startRoutine(FetchDeadline());
    }
    sdk::analytics::RemoteConfig::FetchAsync(kCacheExpiry, [](sdk::analytics::FetchStatus) {
        sdk::analytics::RemoteConfig::ActivateAsync([](bool) {
            auto* self = _Instance.get();
            if (!self) return;
            // Late values still apply to what comes later; the start-up has gone on without them.
            bool late = self->fetchSettled_;
            self->fetchSettled_ = true;
            self->applyRemoteValues(!late);
        });
    });
}

void CSKestrel::fetchTimedOut() {
    if (fetchSettled_) return;
    fetchSettled_ = true;
    engine::logError("remote settings did not arrive in time; starting with the defaults");
    startOpenAdFlow();
}

void CSKestrel::applyRemoteValues(bool continueStartUp) {
    using sdk::analytics::RemoteConfig;
    auto flag = [](const char* key) { return RemoteConfig::GetValue(key).BooleanValue(); };
    // Read as a double and clamped: a remote number cannot wrap on the way to its field.
    auto count = [](const char* key, const SettingRange& range) { return range.clampInt(key, RemoteConfig::GetValue(key).DoubleValue()); };
    auto* cs = CSUtility::Instance();
    auto* open = CSOpenAds::Instance();
    auto* banners = CSBanners::Instance();
    auto* review = CSOrchardPlayReviewManager::Instance();
    bool testModeBefore = cs && cs->EnableTestMode;
    if (cs) {
        cs->EnableLogs = flag("SDKEnableLogs");
        cs->EnableTestMode = flag("SDKTestMode");
        cs->UseTrippleIDs = flag("SDKUseTrippleIDs");
        cs->DoubleBannerAds = flag("SDKDoubleBannerAds");
        cs->EnableOpenAds = flag("SDKEnableOpenAds");
    }
    if (open) open->ShowMultipleOpenAds = flag("SDKMultipleOpenAds");
    if (cs) {
        cs->EnableCrossPromo = flag("SDKEnableCrossPromo");
        cs->EnableCrossPromoIcon = flag("SDKEnableCrossPromoIcon");
        cs->CrossPromoCount = count("SDKCrossPromoCount", SettingRange::CrossPromoCount);
        cs->EnableQualityControl = flag("SDKEnableQualityControl");
        cs->SDK_CP_Data = RemoteConfig::GetValue("SDK_CP_Data").StringValue();
        cs->adTimerInter = count("SDK_adTimerInter", SettingRange::adTimerInter);
    }
    if (banners) banners->isBannerAdaptive = flag("SDKisBannerAdaptive");
    if (cs) cs->enableKestrelLogs = flag("SDKEnableKestrelLogs");
    if (open) open->maxWaitToShowOpenAd = static_cast<float>(count("SDKmaxWaitToShowOpenAd", SettingRange::maxWaitToShowOpenAd));
    if (cs) cs->UserReviewLevelNo = count("UserReviewLevelNo", SettingRange::UserReviewLevelNo);
    if (review) review->EnableInAppReview = flag("SDKEnableInAppReview");

    if (cs) {
        log(fmt::format("KestrelFetchData:Complete: EnableLogs:{} TestMode:{} UTI:{} MoreBanner: {} EnableCP: {} "
                        "CrossPromoCount: {} MultipleOpenAds: {} QC: {} OAds:{} CPICN: {}AdTimer: {}S isBannerAdaptive{} "
                        "enableKestrelLogs:{} maxWaitToShowOpenAd:{} EnableReview:{}UserReviewLevelNo:{}",
                        word(cs->EnableLogs), word(cs->EnableTestMode), word(cs->UseTrippleIDs), word(cs->DoubleBannerAds),
                        word(cs->EnableCrossPromo), cs->CrossPromoCount, word(open && open->ShowMultipleOpenAds),
                        word(cs->EnableQualityControl), word(cs->EnableOpenAds), word(cs->EnableCrossPromoIcon),
                        cs->adTimerInter, word(banners && banners->isBannerAdaptive), word(cs->enableKestrelLogs),
                        open ? open->maxWaitToShowOpenAd : 7.0f, word(review && review->EnableInAppReview),
                        cs->UserReviewLevelNo));
        cs->lastAdShownTime -= std::chrono::seconds(cs->adTimerInter);
        cs->onRemoteValuesApplied(testModeBefore);
    }
    if (continueStartUp) startOpenAdFlow();
}

void CSKestrel::startOpenAdFlow() {
    if (auto* open = CSOpenAds::Instance()) open->CallFromKestrel_StartOpenAdFuntionality = true;
}

bool CSKestrel::mayLogCustomEvent() const {
    auto* cs = CSUtility::Instance();
    if (cs && !cs->enableKestrelLogs) {
        log("Kestrel Custom Logs are Disabled. No Custom event will be logged.");
        return false;
    }
    if (!_KestrelOkToUse) {
        log("Kestrel is not Ready to use for Analytics.");
        return false;
    }
    return true;
}

void CSKestrel::logSimpleEvent(const std::string& eventName) {
    if (!mayLogCustomEvent()) return;
    sdk::analytics::Analytics::LogEvent("CSKestrel", eventName);
    log("QXEvent Loged: " + eventName);
}

void CSKestrel::logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue) {
    if (!mayLogCustomEvent()) return;
    if (parameterName.empty() || parameterValue.empty()) {
        sdk::analytics::Analytics::LogEvent("CSKestrel", eventName);
        return;
    }
    sdk::analytics::Analytics::LogEvent("CSKestrel", eventName, parameterName, parameterValue);
    log("QXEvent Loged Parameterized: " + eventName + " " + parameterName + " " + parameterValue);
}

// A key the service knows nothing about (neither fetched nor registered) answers the caller's default.
int64_t CSKestrel::getRemoteLong(const std::string& key, int64_t DefaultValue) {
    if (!_KestrelOkToUse) return DefaultValue;
    auto v = sdk::analytics::RemoteConfig::GetValue(key);
    int64_t value = v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.LongValue();
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, value));
    return value;
}

bool CSKestrel::getRemoteValuebool(const std::string& key, bool DefaultValue) {
    if (!_KestrelOkToUse) return DefaultValue;
    auto v = sdk::analytics::RemoteConfig::GetValue(key);
    bool value = v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.BooleanValue();
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, word(value)));
    return value;
}

double CSKestrel::getValueDouble(const std::string& key, double DefaultValue) {
    if (!_KestrelOkToUse) return DefaultValue;
    auto v = sdk::analytics::RemoteConfig::GetValue(key);
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, DefaultValue));
    return v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.DoubleValue();
}

std::string CSKestrel::getValueString(const std::string& key, const std::string& DefaultValue) {
    if (!_KestrelOkToUse) return DefaultValue;
    auto v = sdk::analytics::RemoteConfig::GetValue(key);
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, DefaultValue));
    return v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.StringValue();
}

void CSKestrel::addCustomRemoteValuesToDefaults(const std::function<void(sdk::analytics::ConfigDefaults&)>& fn) {
    if (defaults && _KestrelOkToUse) {
        if (fn) fn(*defaults);
        log("CustomRemoteValuesAdded");
        return;
    }
    log("CustomRemote Funtion is Null, is this intentional?");
}

} // namespace game
