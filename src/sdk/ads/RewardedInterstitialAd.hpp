/*
 * Binds the shared full-screen advert to the rewarded interstitial format.
 */
#pragma once
#include "sdk/ads/FullScreenAd.hpp"

namespace sdk::ads {

class RewardedInterstitialAd : public FullScreenAd {
public:
    RewardedInterstitialAd(std::string unitId, FormatProfile profile)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unitId), std::move(profile)) {}
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedInterstitialAd> done);
    // An empty handler becomes one that does nothing, since a null reward would switch the
    // countdown off.
    void Show(std::function<void(Reward)> rewardHandler) { present(rewardHandler ? std::move(rewardHandler) : [](Reward) {}); }
};

} // namespace sdk::ads
