#pragma once
#include "sdk/ads/AdPosition.hpp"

namespace game {

// A banner's anchor: Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center.
using BannerPosition = sdk::ads::AdPosition;

} // namespace game
