/*
 * Turns an advert format into the text that AdsProfile uses as its key, so these spellings must
 * match the profile's "formats" entries.
 */
#include "sdk/ads/AdFormat.hpp"

namespace sdk::ads {

const char* toString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
    case AdFormat::AppOpen: return "appOpen";
    }
    return "banner";
}

} // namespace sdk::ads
