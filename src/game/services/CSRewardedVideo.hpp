#pragma once
#include "engine/core/Component.hpp"
#include "game/services/Callback.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/RewardedAd.hpp"

#include <memory>
#include <string>

namespace game {

// Rewarded videos: the completed callback runs on the frame after the close, when the network reported
// the reward before it. After three failed loads it tries again in 5 s, then 10, 20, ... up to 2 min.
class CSRewardedVideo : public engine::Component {
public:
    std::string currentRewardVideoAdID;
    std::shared_ptr<sdk::ads::RewardedAd> rewardedVideoAd;
    int currentRewardedAdID = 1;
    sdk::ads::AdRequest RewardedAdRequest;
    Callback rewardedVideoAdCallbackAction;
    Callback mrewardedFailedCallback;
    bool rewardedVideoAdisCompleted = false;
    bool rewardedVideoAdClosed = false;
    bool rewardedVideoAdHasFailed = false;

    // The one the services facade holds (CSUtility::rewardedVideo); null before it wakes or without it.
    static CSRewardedVideo* Instance();
    void loadRewardedVideoAds();
    void showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback);
    bool isRewardedVideoAdAvailable() const;

    void update() override;

private:
    void onLoaded(std::shared_ptr<sdk::ads::RewardedAd> ad, std::optional<sdk::ads::LoadAdError> error);
    void subscribe(sdk::ads::RewardedAd& ad);
    void scheduleRetry();

    // Retry after a round of failed loads: the wait of the last round, and the time left (< 0: none).
    double retryDelaySeconds_ = 0.0;
    double retryInSeconds_ = -1.0;
};

} // namespace game
