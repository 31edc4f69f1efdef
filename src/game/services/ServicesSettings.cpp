#include "game/services/ServicesSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/SettingRange.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace game {
namespace {
std::optional<ServicesSettings> sharedSettings;
engine::ResetHook resetHook([] { sharedSettings.reset(); });

// Numbers are read as doubles and clamped, so that no value of the file can wrap.
template <class T> void readNumber(const nlohmann::json& j, const char* key, T& out, const SettingRange& range, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        engine::logError(std::string("services settings: '") + key + "' in " + path + " is not a number; keeping its built-in value");
        return;
    }
    out = static_cast<T>(range.clamp(key, it->get<double>()));
}

template <class T> void read(const nlohmann::json& j, const char* key, T& out, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::logError(std::string("services settings: '") + key + "' in " + path + " has the wrong type; keeping " +
                         "its built-in value");
    }
}
} // namespace

std::string ServicesSettings::defaultPath() {
    const auto& chosen = engine::Application::configPath();
    return chosen.empty() ? engine::Application::assetsDir() + "/config/services.json" : chosen;
}

const ServicesSettings& ServicesSettings::shared() {
    if (!sharedSettings) sharedSettings = load(defaultPath());
    return *sharedSettings;
}

ServicesSettings ServicesSettings::load(const std::string& path) {
    ServicesSettings s;
    std::string error;
    auto parsed = engine::JsonFile::read(path, error);
    if (!parsed || !parsed->is_object()) {
        if (parsed) error = path + " is not a JSON object";
        engine::logError("services settings: " + error + "; using the built-in settings");
        return s;
    }
    const auto& j = *parsed;
#define BS_READ(field) read(j, #field, s.field, path)
    BS_READ(EnableLogs);
    BS_READ(EnableTestMode);
    BS_READ(GetValuesFromKestrel);
    BS_READ(UseTrippleIDs);
    BS_READ(DoubleBannerAds);
    BS_READ(EnableOpenAds);
    BS_READ(EnableCrossPromo);
    BS_READ(EnableCrossPromoIcon);
    readNumber(j, "CrossPromoCount", s.CrossPromoCount, SettingRange::CrossPromoCount, path);
    BS_READ(EnableBannerOnInit);
    BS_READ(EnableRewardedInterestitial);
    BS_READ(EnableQualityControl);
    readNumber(j, "adTimerInter", s.adTimerInter, SettingRange::adTimerInter, path);
    readNumber(j, "UserReviewLevelNo", s.UserReviewLevelNo, SettingRange::UserReviewLevelNo, path);
    BS_READ(EnableInAppReview);
    BS_READ(ShowMultipleOpenAds);
    readNumber(j, "maxWaitToShowOpenAd", s.maxWaitToShowOpenAd, SettingRange::maxWaitToShowOpenAd, path);
    BS_READ(isBannerAdaptive);
    BS_READ(SplashSceneName);
    BS_READ(MainMenuSceneName);
    BS_READ(SDK_CP_Data);
#undef BS_READ
    if (auto it = j.find("unitIds"); it != j.end() && it->is_object()) {
        const auto& u = *it;
#define BS_UNIT(field) read(u, #field, s.field, path)
        BS_UNIT(OpenAdIDHigh); BS_UNIT(OpenAdIDMed); BS_UNIT(OpenAdIDLow);
        BS_UNIT(SimpleBannerIdHigh); BS_UNIT(SimpleBannerIdMed); BS_UNIT(SimpleBannerIdLow);
        BS_UNIT(BigBannerIdHigh); BS_UNIT(BigBannerIdMed); BS_UNIT(BigBannerIdLow);
        BS_UNIT(InterestitialIdHigh); BS_UNIT(InterestitialIdMed); BS_UNIT(InterestitialIdLow);
        BS_UNIT(RewardedVideoIdHigh); BS_UNIT(RewardedVideoIdMed); BS_UNIT(RewardedVideoIdLow);
        BS_UNIT(RewardedInterestitialIdHigh); BS_UNIT(RewardedInterestitialIdMed); BS_UNIT(RewardedInterestitialIdLow);
#undef BS_UNIT
    }
    if (auto it = j.find("addresses"); it != j.end() && it->is_object()) {
        const auto& a = *it;
        read(a, "remoteSettings", s.remoteSettingsAddress, path);
        read(a, "storeAppDetails", s.storeAppDetailsPrefix, path);
        read(a, "developerPage", s.developerPage, path);
        read(a, "privacyPolicy", s.privacyPolicy, path);
        read(a, "terms", s.terms, path);
        read(a, "crossPromotion", s.crossPromotionFile, path);
    }
    // The cross-promotion data ships as a file of its own; the remote settings may replace it.
    if (s.SDK_CP_Data.empty() && !s.crossPromotionFile.empty()) {
        std::string file = s.crossPromotionFile;
        if (!std::filesystem::path(file).is_absolute()) file = engine::Application::assetsDir() + "/" + file;
        if (auto cp = engine::JsonFile::read(file, error)) s.SDK_CP_Data = cp->dump();
        else engine::logError("services settings: cross-promotion data: " + error);
    }
    return s;
}

std::string ServicesSettings::resolvedRemoteAddress() const {
    const auto& a = remoteSettingsAddress;
    if (a.empty() || a.find("://") != std::string::npos || std::filesystem::path(a).is_absolute()) return a;
    return engine::Application::assetsDir() + "/" + a;
}

void ServicesSettings::applyTo(CSUtility& cs) const {
    cs.SplashSceneName = SplashSceneName;
    cs.MainMenuSceneName = MainMenuSceneName;
    cs.GetValuesFromKestrel = GetValuesFromKestrel;
    cs.EnableLogs = EnableLogs;
    cs.EnableTestMode = EnableTestMode;
    cs.UseTrippleIDs = UseTrippleIDs;
    cs.DoubleBannerAds = DoubleBannerAds;
    cs.EnableOpenAds = EnableOpenAds;
    cs.EnableCrossPromo = EnableCrossPromo;
    cs.EnableCrossPromoIcon = EnableCrossPromoIcon;
    cs.CrossPromoCount = CrossPromoCount;
    cs.EnableBannerOnInit = EnableBannerOnInit;
    cs.EnableRewardedInterestitial = EnableRewardedInterestitial;
    cs.EnableQualityControl = EnableQualityControl;
    cs.adTimerInter = adTimerInter;
    cs.UserReviewLevelNo = UserReviewLevelNo;
    cs.SDK_CP_Data = SDK_CP_Data;
    cs.OpenAdIDHigh = OpenAdIDHigh;
    cs.OpenAdIDMed = OpenAdIDMed;
    cs.OpenAdIDLow = OpenAdIDLow;
    cs.SimpleBannerIdHigh = SimpleBannerIdHigh;
    cs.SimpleBannerIdMed = SimpleBannerIdMed;
    cs.SimpleBannerIdLow = SimpleBannerIdLow;
    cs.BigBannerIdHigh = BigBannerIdHigh;
    cs.BigBannerIdMed = BigBannerIdMed;
    cs.BigBannerIdLow = BigBannerIdLow;
    cs.InterestitialIdHigh = InterestitialIdHigh;
    cs.InterestitialIdMed = InterestitialIdMed;
    cs.InterestitialIdLow = InterestitialIdLow;
    cs.RewardedVideoIdHigh = RewardedVideoIdHigh;
    cs.RewardedVideoIdMed = RewardedVideoIdMed;
    cs.RewardedVideoIdLow = RewardedVideoIdLow;
    cs.RewardedInterestitialIdHigh = RewardedInterestitialIdHigh;
    cs.RewardedInterestitialIdMed = RewardedInterestitialIdMed;
    cs.RewardedInterestitialIdLow = RewardedInterestitialIdLow;
    cs.RemoteSettingsAddress = resolvedRemoteAddress();
    cs.PrivacyPolicyLink = privacyPolicy;
}

void ServicesSettings::applyTo(CSBanners& banners) const { banners.isBannerAdaptive = isBannerAdaptive; }

void ServicesSettings::applyTo(CSOpenAds& openAds) const {
    openAds.ShowMultipleOpenAds = ShowMultipleOpenAds;
    openAds.maxWaitToShowOpenAd = maxWaitToShowOpenAd;
}

void ServicesSettings::applyTo(CSOrchardPlayReviewManager& review) const { review.EnableInAppReview = EnableInAppReview; }

} // namespace game
