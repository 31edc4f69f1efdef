/*
 * Binds the shared full-screen advert to the interstitial format, without a reward.
 */
#pragma once
#include "sdk/ads/FullScreenAd.hpp"

namespace sdk::ads {

class InterstitialAd : public FullScreenAd {
public:
    // loadAs builds the advert from exactly these two arguments.
    InterstitialAd(std::string unitId, FormatProfile profile)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId), std::move(profile)) {}
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
    void Show() { present(nullptr); }
};

} // namespace sdk::ads
