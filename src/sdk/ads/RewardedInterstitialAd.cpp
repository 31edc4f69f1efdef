/*
 * Starts a rewarded interstitial load through the shared path; the request is ignored.
 */
#include "sdk/ads/RewardedInterstitialAd.hpp"

namespace sdk::ads {

void RewardedInterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<RewardedInterstitialAd> done) {
    loadAs<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unitId, std::move(done));
}

} // namespace sdk::ads
