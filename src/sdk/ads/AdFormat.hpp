/*
 * Lists the advert formats and declares their conversion to text.
 */
#pragma once

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

const char* toString(AdFormat format);

} // namespace sdk::ads
