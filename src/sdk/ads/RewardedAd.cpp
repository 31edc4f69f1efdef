/*
 * Starts a rewarded load through the shared path, ignoring the request.
 */
#include "sdk/ads/RewardedAd.hpp"

namespace sdk::ads {

void RewardedAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> done) {
    loadAs<RewardedAd>(AdFormat::Rewarded, unitId, std::move(done));
}

} // namespace sdk::ads
