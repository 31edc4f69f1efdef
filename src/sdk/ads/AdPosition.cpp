/*
 * Gives the name of a banner position as text; a value outside the enum falls back to "Top", the
 * same corner case that AdOverlay's anchors resolve to top centre.
 */
#include "sdk/ads/AdPosition.hpp"

namespace sdk::ads {

const char* toString(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
    }
    return "Top";
}

} // namespace sdk::ads
