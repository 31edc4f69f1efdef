/*
 * Connects the game to the analytics and remote settings service and holds back the open-advert
 * flow until the start-up settings are settled. InitializeKestrel leads through onDependencies,
 * buildDefaults and fetchAndApply to applyRemoteValues; when dependencies fail or remote values
 * are not wanted, the path goes directly to startOpenAdFlow. One key table drives both the
 * registered defaults and the writing of remote values into the components. Event loggers and
 * value getters depend on _KestrelOkToUse, which is set once the defaults are registered. Service
 * callbacks look the instance up again when they run, because it may be gone by then.
 */
#include "game/services/CSKestrel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/ServicesSettings.hpp"
#include "game/services/SettingRange.hpp"
#include "sdk/analytics/Analytics.hpp"

#include <fmt/format.h>

namespace game {
namespace {
// _Instance owns the object here, so the hook destroys it and does not just clear a pointer;
// callbacks still under way then find null.
engine::ResetHook resetHook([] { CSKestrel::_Instance.reset(); });

// Every remote key once, in the order the apply step reads them: the key, the component and field it
// writes, how it is read, and its default when that component is absent. Flags and texts register the
// field's current value as their default, counts as 32-bit integers; the two fixed ones register the
// built-in value whatever the scene says.
#define BS_REMOTE_KEYS(X)                                                                                        \
    X("SDKEnableLogs", CSUtility, EnableLogs, Flag, true)                                                        \
    X("SDKTestMode", CSUtility, EnableTestMode, Flag, true)                                                      \
    X("SDKUseTrippleIDs", CSUtility, UseTrippleIDs, Flag, true)                                                  \
    X("SDKDoubleBannerAds", CSUtility, DoubleBannerAds, Flag, false)                                             \
    X("SDKEnableOpenAds", CSUtility, EnableOpenAds, Flag, true)                                                  \
    X("SDKMultipleOpenAds", CSOpenAds, ShowMultipleOpenAds, Flag, true)                                          \
    X("SDKEnableCrossPromo", CSUtility, EnableCrossPromo, Flag, true)                                            \
    X("SDKEnableCrossPromoIcon", CSUtility, EnableCrossPromoIcon, Flag, true)                                    \
    X("SDKCrossPromoCount", CSUtility, CrossPromoCount, Count, 2)                                                \
    X("SDKEnableQualityControl", CSUtility, EnableQualityControl, Flag, false)                                   \
    X("SDK_CP_Data", CSUtility, SDK_CP_Data, Text, "")                                                           \
    X("SDK_adTimerInter", CSUtility, adTimerInter, Count, 30)                                                    \
    X("SDKisBannerAdaptive", CSBanners, isBannerAdaptive, Flag, true)                                            \
    X("SDKEnableKestrelLogs", CSUtility, enableKestrelLogs, Flag, true)                                          \
    X("SDKmaxWaitToShowOpenAd", CSOpenAds, maxWaitToShowOpenAd, FixedSeconds, ServicesSettings{}.maxWaitToShowOpenAd) \
    X("UserReviewLevelNo", CSUtility, UserReviewLevelNo, FixedCount, ServicesSettings{}.UserReviewLevelNo)      \
    X("SDKEnableInAppReview", CSOrchardPlayReviewManager, EnableInAppReview, Flag, true)

template <class T> T* component() { return T::Instance(); }
// Whether a kind registers its built-in default whatever the field holds.
constexpr bool fixedFlag = false, fixedCount = false, fixedText = false, fixedFixedCount = true, fixedFixedSeconds = true;

void log(std::string_view msg) { CSUtility::layerLog(msg); }
const char* word(bool v) { return v ? "True" : "False"; }
constexpr auto kCacheExpiry = std::chrono::hours(12);
} // namespace

// Creates the object on first use. The callbacks read _Instance directly instead, so a late answer
// does not create a new object after a reset.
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
        // _KestrelOkToUse is not set on this path, so getters answer their caller's default and
        // custom events are dropped, but start-up goes on.
        if (auto* cs = CSUtility::Instance()) cs->GetValuesFromKestrel = false;
        startOpenAdFlow();
        return;
    }
    buildDefaults();
    // buildDefaults stores a table on both of its paths, an empty one without CSUtility, so
    // defaults can be dereferenced here.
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
    // The value each field holds now (its scene setting); the two fixed ones keep their built-in value.
#define BS_DEFAULT_Flag(current, absent) current
#define BS_DEFAULT_Count(current, absent) int32_t(current)
#define BS_DEFAULT_Text(current, absent) current
#define BS_DEFAULT_FixedCount(current, absent) int32_t(absent)
// The cast drops a fraction: a built-in 7.5 seconds would register as 7.
#define BS_DEFAULT_FixedSeconds(current, absent) int32_t(absent)
// For SDKCrossPromoCount this registers the field's current number, or 2 when the component is
// absent. A fixed kind takes the else branch even with the component present, because its fixed
// constant is true.
#define BS_KEY(key, Component, field, Kind, absent)                                                              \
    if (auto* c = component<Component>(); c && !fixed##Kind) d[key] = BS_DEFAULT_##Kind(c->field, absent);      \
    else d[key] = BS_DEFAULT_##Kind(absent, absent);
    // The table's own keys go in first, so the caller's function below sees them and may replace
    // one. A new kind in the table needs a fixed constant, a BS_DEFAULT_ macro and a BS_READ_
    // macro under its name.
    BS_REMOTE_KEYS(BS_KEY)
#undef BS_KEY
    // Caller-defined defaults set before initialisation join the table before it is registered.
    if (cs->customRemoteValuesFuntion) cs->customRemoteValuesFuntion(d);
    defaults = std::move(d);
}

namespace {
// How long start-up waits for the remote settings, in the game's real time. The download has its own
// wall-clock timeout; this bound keeps the splash moving however the clocks compare.
constexpr double kFetchWaitSeconds = 5.0;

// Wakes up whether or not the values have come; fetchTimedOut decides if there is anything left to
// do.
engine::Routine FetchDeadline() {
    co_await engine::realSeconds(kFetchWaitSeconds);
    if (auto* self = CSKestrel::_Instance.get()) self->fetchTimedOut();
}
} // namespace

// Starts a race between the download and FetchDeadline; whichever ends first sets fetchSettled_
// and starts the open-advert flow. Values that come after 2 seconds are applied and continue
// start-up, and the deadline then finds the flag set. If they come after 8, the deadline has
// already gone on at 5, so they are applied without a second start.
void CSKestrel::fetchAndApply() {
    fetchSettled_ = false;
    if (auto* cs = CSUtility::Instance()) {
        sdk::analytics::RemoteConfig::setAddress(cs->RemoteSettingsAddress);
        cs->startRoutine(FetchDeadline());
    }
    // Neither the fetch status nor the activation result is looked at: after a failed download the
    // callbacks still lead to applyRemoteValues, which reads whatever the service holds, and
    // start-up continues.
    sdk::analytics::RemoteConfig::FetchAsync(kCacheExpiry, [](sdk::analytics::FetchStatus) {
        sdk::analytics::RemoteConfig::ActivateAsync([](bool) {
            auto* self = _Instance.get();
            if (!self) return;
            // Late values still apply to what comes later; the start-up has gone on without them.
            bool late = self->fetchSettled_;
            // late is read first, because this line would make an answer in good time look late.
            self->fetchSettled_ = true;
            self->applyRemoteValues(!late);
        });
    });
}

// Ends the wait without touching any field, so the components start with the settings they already
// hold.
void CSKestrel::fetchTimedOut() {
    if (fetchSettled_) return;
    fetchSettled_ = true;
    engine::logError("remote settings did not arrive in time; starting with the defaults");
    startOpenAdFlow();
}

// Writes the table's keys into their components and then, if continueStartUp is set, lets the
// open-advert flow begin. The flow comes last so that it starts with the new values.
void CSKestrel::applyRemoteValues(bool continueStartUp) {
    using sdk::analytics::RemoteConfig;
    auto* cs = CSUtility::Instance();
    auto* open = CSOpenAds::Instance();
    auto* banners = CSBanners::Instance();
    auto* review = CSOrchardPlayReviewManager::Instance();
    // Taken before the table overwrites EnableTestMode, since onRemoteValuesApplied is given the
    // old value.
    bool testModeBefore = cs && cs->EnableTestMode;
    // Numbers are read as doubles and clamped: a remote number cannot wrap on the way to its field.
#define BS_READ_Flag(key, field) RemoteConfig::GetValue(key).BooleanValue()
// SettingRange must have a member with the same name as the field, or a count key does not
// compile.
#define BS_READ_Count(key, field) SettingRange::field.clampInt(key, RemoteConfig::GetValue(key).DoubleValue())
#define BS_READ_Text(key, field) RemoteConfig::GetValue(key).StringValue()
#define BS_READ_FixedCount(key, field) BS_READ_Count(key, field)
#define BS_READ_FixedSeconds(key, field) static_cast<float>(BS_READ_Count(key, field))
// A component that is not there is skipped; the absent column matters for the defaults alone.
#define BS_KEY(key, Component, field, Kind, absent)                                                              \
    if (auto* c = component<Component>()) c->field = BS_READ_##Kind(key, field);
    BS_REMOTE_KEYS(BS_KEY)
#undef BS_KEY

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
        // Uses the interval just applied, so it must follow the table: with adTimerInter 30 the
        // last advert counts as shown 30 seconds earlier than recorded.
        cs->lastAdShownTime -= std::chrono::seconds(cs->adTimerInter);
        cs->onRemoteValuesApplied(testModeBefore);
    }
    if (continueStartUp) startOpenAdFlow();
}

// Raises a flag on CSOpenAds and starts nothing itself; without that component the call has no
// effect.
void CSKestrel::startOpenAdFlow() {
    if (auto* open = CSOpenAds::Instance()) open->CallFromKestrel_StartOpenAdFuntionality = true;
}

// Without CSUtility the logging switch is not consulted, and readiness alone decides.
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
    // An event with an incomplete parameter is sent under its bare name and not dropped.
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
    // A key registered with 0 answers 0 even if DefaultValue is 5; only a Static source falls back
    // to the 5.
    int64_t value = v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.LongValue();
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, value));
    return value;
}

bool CSKestrel::getRemoteValuebool(const std::string& key, bool DefaultValue) {
    if (!_KestrelOkToUse) return DefaultValue;
    auto v = sdk::analytics::RemoteConfig::GetValue(key);
    // By the same rule a flag registered as false stays false when the caller passes true.
    bool value = v.Source() == sdk::analytics::ValueSource::Static ? DefaultValue : v.BooleanValue();
    log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, word(value)));
    return value;
}

double CSKestrel::getValueDouble(const std::string& key, double DefaultValue) {
    // Until the defaults are registered the service is not asked at all.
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
