#pragma once
#include "engine/core/Component.hpp"
#include "game/services/Callback.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/InterstitialAd.hpp"

#include <memory>

namespace game {

// Interstitials: keeps one loaded, walks the three unit identifiers on failures, and gives every
// CrossPromoCount-th showing turn to the full-screen cross-promotion.
class CSInterestitials : public engine::Component {
public:
    std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
    int currrentInterID = 1;
    sdk::ads::AdRequest Interrequest;
    Callback InterAdClosedCallBack;
    bool CallInterAdClosedEvent = false;
    int adCounter = 0;

    // The one the services facade holds (CSUtility::interestitials); null before it wakes or without it.
    static CSInterestitials* Instance();
    void loadInterestitials();
    bool ShowInterestitial(Callback InterestitialAdClosedEvent = {});

    void update() override;

private:
    void onLoaded(std::shared_ptr<sdk::ads::InterstitialAd> ad, std::optional<sdk::ads::LoadAdError> error);
    void subscribe(sdk::ads::InterstitialAd& ad);
    bool crossPromoTurn() const;
};

} // namespace game
