#pragma once
#include "engine/core/Component.hpp"
#include "game/services/Callback.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/RewardedInterstitialAd.hpp"

#include <memory>

namespace game {

// Rewarded interstitials (off unless EnableRewardedInterestitial): completed or not-completed callback
// after dismissal, failed callback when none is held.
class CSRewardedInterestitial : public engine::Component {
public:
    Callback rewardedInterNotCompletedCallBack;
    Callback rewardedInterCompletedCallBack;
    Callback mrewardedInterFailedCallback;
    // Null until an advert has been stored, so test it before use.
    std::shared_ptr<sdk::ads::RewardedInterstitialAd> rewardedInterstitialAd;
    int currentRewardedInterID = 1;
    bool rewardedInterAdClosed = false;
    bool rewardedInterAdCompleted = false;
    sdk::ads::AdRequest RewardedInterRequest;
    bool AdFailedtoShow = false;

    // The one the services facade holds (CSUtility::rewardedInterestitial); null before it wakes or without it.
    static CSRewardedInterestitial* Instance();
    void loadRewardedInterestitial();
    void showRewardedIntertitial(Callback rewardedInterestitalCompleted, Callback rewardedInterestitalNotCompleted,
                                 Callback rewardedInterFailedCallback);
    bool isRewardedIntertitialAvailable() const;

    void update() override;

private:
    void onLoaded(std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error);
    void subscribe(sdk::ads::RewardedInterstitialAd& ad);
};

} // namespace game
