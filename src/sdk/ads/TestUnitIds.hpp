#pragma once

namespace sdk::ads {

// The network's published test units: they always serve clearly marked test adverts.
struct TestUnitIds {
    static constexpr const char* Banner = "bsads-test/banner";
    static constexpr const char* Interstitial = "bsads-test/interstitial";
    static constexpr const char* Rewarded = "bsads-test/rewarded";
    static constexpr const char* RewardedInterstitial = "bsads-test/rewarded-interstitial";
    static constexpr const char* AppOpen = "bsads-test/app-open";
};

} // namespace sdk::ads
