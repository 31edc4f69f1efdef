#pragma once
#include "engine/core/Component.hpp"
#include "game/services/BannerPosition.hpp"
#include "game/services/BannerSize.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/BannerView.hpp"

#include <memory>
#include <vector>

namespace game {

// The simple banner (normally at the top) and the big banner (medium rectangle, normally bottom right).
// Each show request creates a fresh view; failed loads walk the three unit identifiers of the kind.
class CSBanners : public engine::Component {
public:
    std::shared_ptr<sdk::ads::BannerView> SimplebannerView;
    std::shared_ptr<sdk::ads::BannerView> BigBannerView;
    // The waterfall unit to load next, starting at 1; a hide that destroys the view sets it back
    // to 1.
    int currentBannerID = 1;
    int currentBigBannerID = 1;
    bool bannerCalledBeforeInit = false;
    // Set by a hide and cleared by a show, so a load that completes in between is taken down.
    bool bannerHideCallSent = false;
    bool bigBannerHideCallSent = false;
    sdk::ads::AdRequest SimpleBannerRequest;
    sdk::ads::AdRequest BigBannerRequest;
    BannerSize CurrentSimpleBannerSize = BannerSize::Banner;
    BannerPosition CurrentSimpleBannerPosition = BannerPosition::Top;
    BannerPosition CurrentBigBannerPosition = BannerPosition::BottomLeft;
    // While true, ShowBanner replaces the requested size with the full-width adaptive one unless
    // the caller overrides it. The remote key SDKisBannerAdaptive writes this field.
    bool isBannerAdaptive = true;
    bool bannerBeingShown = false;
    bool BigbannerBeingShown = false;
    bool CurrentBannerTypeIsAdaptive = false;

    // The one the services facade holds (CSUtility::banners); null before it wakes or without it.
    static CSBanners* Instance();
    void ShowBanner(BannerSize adSize, BannerPosition bannerPosition, bool overRideKestrelSize);
    void hideBanner();
    void showBigBanner(BannerPosition bigBannerPosition);
    void hideBigBanner();

    void SimpleHandleOnAdLoaded();
    void SimpleHandleOnAdFailedToLoad(const sdk::ads::LoadAdError& args);
    void SimpleHandleOnAdOpened();
    void SimpleHandleOnAdClosed();
    void BigHandleOnAdLoaded();
    void BigHandleOnAdFailedToLoad(const sdk::ads::LoadAdError& args);
    void BigHandleOnAdOpened();
    void BigHandleOnAdClosed();

    void awake() override;

private:
    void subscribeSimple(sdk::ads::BannerView& view);
    void subscribeBig(sdk::ads::BannerView& view);
    static void unsubscribe(sdk::ads::BannerView& view);
};

} // namespace game
