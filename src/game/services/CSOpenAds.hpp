#pragma once
#include "engine/core/Clock.hpp"
#include "engine/core/Component.hpp"
#include "sdk/ads/AppOpenAd.hpp"

#include <memory>
#include <string>

namespace game {

// App-open adverts: the start-up advert in the splash scene, which also decides when the splash gives
// way to the main menu, and further ones on return to the foreground.
class CSOpenAds : public engine::Component {
public:
    std::shared_ptr<sdk::ads::AppOpenAd> Openad;
    bool isShowingOpenAd = false;
    bool OpenAdDismissed = false;
    // Index handed to UnitWaterfall; a close sets it back to 1.
    int CurrentOpenAdID = 1;
    std::string _OpenAdID;
    bool ShowMultipleOpenAds = true;
    engine::Clock::time_point loadTime = engine::Clock::now();
    bool openAdIsShownOnceOnStart = false;
    float maxWaitToShowOpenAd = 7.0f;
    // Handle of the timed splash wait; 0 when none is held.
    int AdWaitCoroutine = 0;
    bool showOpenAds3rdPartyDependancy = true;
    bool CallFromKestrel_StartOpenAdFuntionality = false;
    bool flg_LoadOpenAd = false;
    bool flg_showOpenAd = false;
    bool flg_stopSceneWaitCoroutines = false;

    // The one the services facade holds (CSUtility::openAds); null before it wakes or without it.
    static CSOpenAds* Instance();
    void LoadOpenAds();
    void showOpenAds();
    void checkForOpenAdsOnStateChanged(bool focus);
    void startSceneWaitCoroutine();
    void stopSceneWaitCoroutines();

    void update() override;

private:
    void InternalOpeanAdOnStartup();
    void showOpenAdInternal();
    engine::Routine MaxWaitToSwitchScenes();
    engine::Routine showOpenAdInternalCoroutine(float delay);
    bool IsOpenAdAvailable();
    bool shouldShowOpenAdOnAppStateChanged();
    void onLoaded(std::shared_ptr<sdk::ads::AppOpenAd> ad, std::optional<sdk::ads::LoadAdError> error);
    void subscribe(sdk::ads::AppOpenAd& ad);
    void unsubscribe(sdk::ads::AppOpenAd& ad);
    void bringBackBanners();
    bool inSplashScene() const;
    void switchToMainMenu();

    int handlerTokens_[5] = {};
    // Not cleared once set, so the switch is requested at most once in the component's life.
    bool mainMenuRequested_ = false;
};

} // namespace game
