#include "game/services/ServicesSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSUtility.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace game {
namespace {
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

ServicesSettings ServicesSettings::load(const std::string& path) {
    ServicesSettings s;
    std::ifstream in(path);
    if (!in) {
        engine::logError("services settings: cannot read " + path + "; using the built-in settings");
        return s;
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError("services settings: " + path + " is not a JSON object; using the built-in settings");
        return s;
    }
#define BS_READ(field) read(j, #field, s.field, path)
    BS_READ(EnableLogs);
    BS_READ(EnableTestMode);
    BS_READ(GetValuesFromKestrel);
    BS_READ(UseTrippleIDs);
    BS_READ(DoubleBannerAds);
    BS_READ(EnableOpenAds);
    BS_READ(EnableCrossPromo);
    BS_READ(EnableCrossPromoIcon);
    BS_READ(CrossPromoCount);
    BS_READ(EnableBannerOnInit);
    BS_READ(EnableRewardedInterestitial);
    BS_READ(EnableQualityControl);
    BS_READ(adTimerInter);
    BS_READ(UserReviewLevelNo);
    BS_READ(EnableInAppReview);
    BS_READ(ShowMultipleOpenAds);
    BS_READ(maxWaitToShowOpenAd);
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
