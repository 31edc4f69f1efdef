#pragma once
#include "engine/core/Clock.hpp"
#include "engine/core/Component.hpp"
#include "game/services/BannerPosition.hpp"
#include "game/services/BannerSize.hpp"
#include "game/services/CPData.hpp"
#include "game/services/CPTexture.hpp"
#include "game/services/Callback.hpp"
#include "sdk/analytics/RemoteConfig.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class PictureBudget;
class Text;
class Wiring;
}
namespace sdk::ads {
class ConsentForm;
struct FormError;
}

namespace game {

class CSBanners;
class CSInterestitials;
class CSOpenAds;
class CSOrchardPlayReviewManager;
class CSRewardedInterestitial;
class CSRewardedVideo;

// The single entry point of the advertising and online-services layer. Game code reaches it through
// Instance() and skips its call when that is null: a build without the layer runs on. It is one per
// run because the adverts' state (what is loaded, when the last one showed) outlives every scene: built
// with the splash, it lives on in the kept scene.
//
//   if (auto* cs = game::CSUtility::Instance()) cs->ShowBanner(game::BannerSize::Banner, game::BannerPosition::Top, false);
class CSUtility : public engine::Component {
public:
    std::string sdkVersion = "5.5";
    std::string SplashSceneName = "Splash";
    std::string MainMenuSceneName = "MainMenu";
    bool GetValuesFromKestrel = true;
    bool EnableLogs = true;
    bool EnableTestMode = true;
    bool UseTrippleIDs = true;
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool EnableCrossPromo = true;
    bool EnableCrossPromoIcon = true;
    int CrossPromoCount = 2;
    bool EnableBannerOnInit = false;
    bool EnableRewardedInterestitial = false;
    std::string OpenAdIDHigh, OpenAdIDMed, OpenAdIDLow;
    std::string SimpleBannerIdHigh, SimpleBannerIdMed, SimpleBannerIdLow;
    std::string BigBannerIdHigh, BigBannerIdMed, BigBannerIdLow;
    std::string InterestitialIdHigh, InterestitialIdMed, InterestitialIdLow;
    std::string RewardedVideoIdHigh, RewardedVideoIdMed, RewardedVideoIdLow;
    std::string RewardedInterestitialIdHigh, RewardedInterestitialIdMed, RewardedInterestitialIdLow;
    // The full-screen cross-promotion panel.
    engine::GameObject* CPInter = nullptr;
    engine::Image* CPImage = nullptr;
    engine::GameObject* CPImageClickable = nullptr;
    engine::GameObject* crossImage = nullptr;
    engine::GameObject* CrossAdTimer = nullptr;
    engine::Text* timerText = nullptr;
    engine::Button* CPAdClose = nullptr;
    // The panel's pulsing install button: a tap works like one on the picture.
    engine::Button* CPInstallButton = nullptr;
    int CpInterIndex = 0;
    engine::GameObject* OpenAdBG = nullptr;
    engine::GameObject* RateUsDialog = nullptr;
    bool AdShowingAtTheMoment = false;
    bool EnableQualityControl = false;
    std::string SDK_CP_Data;
    std::string currentActiveSceneName;
    engine::Clock::time_point lastAdShownTime = engine::Clock::now();
    int adTimerInter = 30;
    bool enableKestrelLogs = true;
    bool AdsSDKInitialized = false;
    bool cpHasFailed = false;
    bool CpClosedBannerWasBeingShown = false;
    bool CPisBeingShown = false;
    bool CpClosedBigBannerWasBeingShown = false;
    int UserReviewLevelNo = 5;
    static inline CSUtility* _Instance = nullptr;
    bool logOnce = true;
    std::function<void(sdk::analytics::ConfigDefaults&)> customRemoteValuesFuntion;
    Callback SDKInitSuccessCallback;
    bool StartKestrelInitialization = false;
    std::shared_ptr<sdk::ads::ConsentForm> _consentForm;
    bool flg_openOrchardReviewDialog = false;
    std::vector<CPTexture> interCPFinalData;
    std::vector<CPTexture> IconCPFinalData;
    bool CPDataReady = false;
    CPTexture interTexture;
    CPTexture IconTexture;
    // The promoted app the next cross-promotion icon shows.
    int IconCPIndex = 0;
    int timer = 0;

    // Build settings: where the remote settings come from, and the privacy-policy page.
    std::string RemoteSettingsAddress;
    std::string PrivacyPolicyLink;

    // The placed facade, found on first use and kept across scene changes; null without the layer.
    static CSUtility* Instance();
    // The facade once it has woken, without looking for one: for the parts, asked every frame in
    // scenes (and benches) that have none.
    static CSUtility* woken() { return _Instance; }

    // Its parts, set by the services' builder.
    CSInterestitials* interestitials = nullptr;
    CSRewardedVideo* rewardedVideo = nullptr;
    CSRewardedInterestitial* rewardedInterestitial = nullptr;
    CSOpenAds* openAds = nullptr;
    CSBanners* banners = nullptr;
    CSOrchardPlayReviewManager* reviewManager = nullptr;

    void initCSUtility(BannerSize DefaultBannerSize, BannerPosition DefaultBannerPosition, bool isDefaultBannerAdaptive);
    bool isSDKInitialized() const { return AdsSDKInitialized; }
    bool getTestMode() const { return EnableTestMode; }
    bool canShowDoubleBanners() const { return DoubleBannerAds; }

    // Banners.
    void ShowBanner(BannerSize adSize, BannerPosition bannerPosition, bool overRideKestrelSize);
    void showBigBanner(BannerPosition bigBannerPosition);
    void hideBanner();
    void hideBigBanner();

    // Full-screen adverts. True when an interstitial or the full-screen cross-promotion was put up.
    bool ShowInterestitial(Callback interAdClosed = {});
    void showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback);
    void showRewardedIntertitial(Callback rewardedInterestitalCompleted, Callback rewardedInterestitalNotCompleted,
                                 Callback rewardedInterFailedCallback);
    bool isRewardedVideoAvailable();
    // An interstitial, rewarded or app-open advert, or the cross-promotion panel, is on screen.
    bool fullScreenAdvertUp() const;
    bool isRewardedInterestitialAvailble();

    // Analytics and remote values.
    void logSimpleEvent(const std::string& eventName);
    void logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue);
    int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
    bool getRemoteValuebool(const std::string& key, bool DefaultValue);
    double getValueDouble(const std::string& key, double DefaultValue);
    std::string getValueString(const std::string& key, const std::string& DefaultValue);
    // Takes effect only when set before initCSUtility.
    void setCustomRemoteValues(std::function<void(sdk::analytics::ConfigDefaults&)> fn);
    void setSDKInitCallback(Callback cb);

    // Whether more than adTimerInter seconds have passed since the last full-screen advert.
    bool canShowInterBecauseOfTimeCheck();
    // The layer's log: "CustomUtilitiesSettings: " + msg while logging is on.
    void log(std::string_view msg);
    // The layer's log through the placed facade; nothing without one.
    static void layerLog(std::string_view msg);

    // Rating dialog and store review.
    void setUserReviewValue(int value);
    void ShowRateUsDialog(int currentGameLevel);
    void openReviewDialogByOrchard();

    // Cross-promotion.
    std::optional<std::vector<CPTexture>> getIconCPData() const;
    void fetchCPData();
    // Fetches again when SDK_CP_Data differs from what the last fetch read (remote values arrived).
    void refetchCPDataIfChanged();
    // Pictures of the last fetch still on their way.
    int cpPicturesPending() const { return cpPicturesPending_; }
    bool internalShowCPAd();
    void onAdCPShown();
    void onCPAdClosed();
    void onAdCPClicked();

    // Consent step of start-up.
    void startConsenting();
    void OnConsentInfoUpdated(std::optional<sdk::ads::FormError> error);
    void OnLoadConsentForm(std::shared_ptr<sdk::ads::ConsentForm> consentForm, std::optional<sdk::ads::FormError> error);
    void OnShowForm(std::optional<sdk::ads::FormError> error);

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // After the remote values were stored: the keys read at initialisation take effect now (test mode,
    // quality control, cross-promotion data, review preparation).
    void onRemoteValuesApplied(bool testModeBefore);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void onAdsReady();
    std::vector<std::pair<std::string*, const char*>> unitIds();
    void applyTestMode();
    void startQualityControl();
    void goOnAfterConsent();
    int getUserReviewValue() const;
    // Hands the callback the picture, or null when it could not be had.
    engine::Routine setCPTexture(CPPictureSource source, std::function<void(std::shared_ptr<CPPicture>)> mCallBack);
    engine::Routine startAdCloseTimer();

    bool startedOnce_ = false;
    bool qualityControlStarted_ = false;
    std::vector<std::string> configuredUnitIds_;
    bool initStarted_ = false;
    int sceneLoadedToken_ = 0;
    // Each fetch numbers its downloads so that a later fetch drops an earlier one's late pictures.
    int cpFetchGeneration_ = 0;
    std::shared_ptr<engine::PictureBudget> cpPictureBudget_;
    int cpPicturesPending_ = 0;
    std::string cpFetchedData_;
};

} // namespace game
