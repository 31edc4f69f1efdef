#pragma once
#include "sdk/ads/AdSize.hpp"

namespace game {

// A banner request's size: BannerSize::Banner, BannerSize::MediumRectangle, or an anchored adaptive size.
using BannerSize = sdk::ads::AdSize;

} // namespace game
