/*
 * Starts an interstitial load through the shared path; the request is ignored.
 */
#include "sdk/ads/InterstitialAd.hpp"

namespace sdk::ads {

void InterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback<InterstitialAd> done) {
    loadAs<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(done));
}

} // namespace sdk::ads
