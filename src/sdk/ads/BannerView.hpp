#pragma once
#include "sdk/ads/AdError.hpp"
#include "sdk/ads/AdEvent.hpp"
#include "sdk/ads/AdOverlay.hpp"
#include "sdk/ads/AdPosition.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/AdSize.hpp"

#include <memory>
#include <string>

namespace sdk::ads {

// A banner for one unit, size and anchor. Loading answers after the profile's latency; a filled banner
// shows as a strip until it is destroyed. A load already under way still answers after Destroy (a real
// network's answer can cross a destroy), but a destroyed view shows nothing. Views are made with
// std::make_shared.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<LoadAdError> OnBannerAdLoadFailed;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;

    void LoadAd(const AdRequest& request);
    void Destroy();

    const std::string& GetAdUnitID() const { return unitId_; }
    const AdSize& GetAdSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    bool isDestroyed() const { return destroyed_; }
    bool isOnScreen() const { return overlay_.shown(); }

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdOverlay overlay_;
    bool destroyed_ = false;
};

} // namespace sdk::ads
