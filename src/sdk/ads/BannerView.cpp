/*
 * Answers banner loads through the shared load scheduler and draws a filled banner as an overlay
 * strip. A placement is remembered in the view, because each filled load replaces the overlay.
 */
#include "sdk/ads/BannerView.hpp"

#include "sdk/ads/FullScreenAd.hpp"

namespace sdk::ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    // The answer keeps the view alive: it arrives even when the owner dropped the view meanwhile.
    auto self = shared_from_this();
    scheduleLoadAnswer(AdFormat::Banner, unitId_, [self](const FormatProfile& p, bool filled) {
        if (filled) {
            if (!self->destroyed_) {
                self->overlay_.remove();
                self->overlay_ = AdOverlay::banner(self->size_, self->position_, self->unitId_);
                if (self->placed_) self->overlay_.place(self->placeX_, self->placeY_, self->placeScale_);
            }
            self->OnBannerAdLoaded.raise();
        } else {
            // Fill::Empty has no answer of its own for banners: whatever is not filled raises this
            // error.
            self->OnBannerAdLoadFailed.raise(LoadAdError{3, p.loadError});
        }
    });
}

void BannerView::SetPlacement(float x, float y, float scale) {
    // Kept as well as applied: a load that fills later builds a new overlay at the anchor and
    // moves it here.
    placed_ = true;
    placeX_ = x;
    placeY_ = y;
    placeScale_ = scale;
    overlay_.place(x, y, scale);
}

void BannerView::Destroy() {
    destroyed_ = true;
    overlay_.remove();
}

} // namespace sdk::ads
