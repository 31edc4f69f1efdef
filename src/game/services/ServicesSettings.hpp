#pragma once
#include <string>

namespace game {

class CSUtility;
class CSBanners;
class CSOpenAds;
class CSOrchardPlayReviewManager;

// The scene settings of the services objects, read from services.json (--config for another file).
// A missing file or entry keeps the built-in value, which matches the shipped file; numbers are kept
// inside their SettingRange.
struct ServicesSettings {
    bool EnableLogs = true;
    bool EnableTestMode = true;
    bool GetValuesFromKestrel = true;
    bool UseTrippleIDs = true;
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool EnableCrossPromo = true;
    bool EnableCrossPromoIcon = true;
    int CrossPromoCount = 2;
    bool EnableBannerOnInit = false;
    bool EnableRewardedInterestitial = false;
    bool EnableQualityControl = false;
    int adTimerInter = 30;
    int UserReviewLevelNo = 5;
    bool EnableInAppReview = true;
    bool ShowMultipleOpenAds = true;
    float maxWaitToShowOpenAd = 7.0f;
    bool isBannerAdaptive = true;
    std::string SplashSceneName = "Splash";
    std::string MainMenuSceneName = "MainMenu";
    std::string SDK_CP_Data;
    // Unit identifiers, High, Med, Low of each format.
    std::string OpenAdIDHigh, OpenAdIDMed, OpenAdIDLow;
    std::string SimpleBannerIdHigh, SimpleBannerIdMed, SimpleBannerIdLow;
    std::string BigBannerIdHigh, BigBannerIdMed, BigBannerIdLow;
    std::string InterestitialIdHigh, InterestitialIdMed, InterestitialIdLow;
    std::string RewardedVideoIdHigh, RewardedVideoIdMed, RewardedVideoIdLow;
    std::string RewardedInterestitialIdHigh, RewardedInterestitialIdMed, RewardedInterestitialIdLow;
    // Addresses of the build.
    std::string remoteSettingsAddress;
    std::string storeAppDetailsPrefix = "https://store.brakestorm.example/apps/details?id=";
    std::string developerPage;
    std::string privacyPolicy;
    std::string terms;
    // The shipped cross-promotion data (relative paths from assets/), the default of SDK_CP_Data.
    std::string crossPromotionFile;

    // --config, else assets/config/services.json.
    static std::string defaultPath();
    // At most 1 MiB; out-of-range numbers are clamped with a log line naming the key.
    static ServicesSettings load(const std::string& path);
    // The settings of this run, read from defaultPath() once.
    static const ServicesSettings& shared();
    // A relative remote-settings path is taken from the assets folder.
    std::string resolvedRemoteAddress() const;

    void applyTo(CSUtility& cs) const;
    void applyTo(CSBanners& banners) const;
    void applyTo(CSOpenAds& openAds) const;
    void applyTo(CSOrchardPlayReviewManager& review) const;
};

} // namespace game
