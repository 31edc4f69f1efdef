#pragma once
#include "sdk/ads/FullScreenAd.hpp"

namespace sdk::ads {

class RewardedAd : public FullScreenAd {
public:
    RewardedAd(std::string unitId, FormatProfile profile)
        : FullScreenAd(AdFormat::Rewarded, std::move(unitId), std::move(profile)) {}
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> done);
    // The reward handler runs just before the close when the video was watched to the end.
    void Show(std::function<void(Reward)> rewardHandler) { present(rewardHandler ? std::move(rewardHandler) : [](Reward) {}); }
};

} // namespace sdk::ads
