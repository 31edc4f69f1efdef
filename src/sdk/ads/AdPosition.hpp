#pragma once

namespace sdk::ads {

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* toString(AdPosition position);

} // namespace sdk::ads
