/*
 * Passes the menu's requests on to two singletons, CSUtility for ads and QxAnalytics for events.
 * Each call looks its singleton up afresh, so the menu holds no pointer that could outlive it. The
 * two are checked apart: an event can still be logged while present() is false.
 */
#include "game/menu/MenuServices.hpp"

#include "game/services/CSUtility.hpp"
#include "game/services/QxAnalytics.hpp"

namespace game {

bool MenuServices::present() { return CSUtility::Instance() != nullptr; }

void MenuServices::event(const std::string& name) {
    if (auto* qx = QxAnalytics::Instance) qx->LogEvent(name);
}

void MenuServices::interstitial() {
    if (auto* cs = CSUtility::Instance()) cs->ShowInterestitial();
}

// On false, `completed` is dropped without running, so a caller must not count on it for cleanup.
bool MenuServices::rewardedVideo(std::function<void()> completed) {
    // One do-nothing failure action serves every request.
    static const Callback nothing = [] {};
    auto* cs = CSUtility::Instance();
    if (!cs) return false;
    cs->showRewardedVideoAds(std::move(completed), nothing);
    return true;
}

bool MenuServices::rewardedVideoReady() {
    auto* cs = CSUtility::Instance();
    return cs && cs->isRewardedVideoAvailable();
}

void MenuServices::hideBanner() {
    if (auto* cs = CSUtility::Instance()) cs->hideBanner();
}

void MenuServices::hideBigBanner() {
    if (auto* cs = CSUtility::Instance()) cs->hideBigBanner();
}

void MenuServices::topBanner() {
    if (auto* cs = CSUtility::Instance()) cs->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
}

} // namespace game
