#pragma once
#include "sdk/ads/AdError.hpp"
#include "sdk/ads/AdEvent.hpp"
#include "sdk/ads/AdOverlay.hpp"
#include "sdk/ads/AdPosition.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/AdSize.hpp"

#include <array>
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
    // Moves the banner off its anchor to a place the app picks: its top left corner in screen points
    // from the top left, drawn at `scale` (at most 1). Kept across reloads.
    void SetPlacement(float x, float y, float scale);
    // The banner's rectangle on screen in points (x, y of the top left corner, width, height); all
    // zero while it is not shown.
    std::array<float, 4> GetScreenRect() const { return overlay_.screenRect(); }

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdOverlay overlay_;
    bool destroyed_ = false;
    bool placed_ = false;
    float placeX_ = 0, placeY_ = 0, placeScale_ = 1;
};

} // namespace sdk::ads
