/*
 * Works out banner sizes in screen points and describes them as text, such as "banner 320x50".
 */
#include "sdk/ads/AdSize.hpp"

#include "engine/platform/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

AdSize AdSize::anchoredAdaptive(int width) {
    int shortSide = std::min(engine::Screen::width(), engine::Screen::height());
    // Takes 15 percent of the short side, held between 50 and 90: 320 gives 48 and so 50, 400
    // gives 60, 720 gives 108 and so 90.
    int height = std::clamp(int(std::lround(shortSide * 0.15)), 50, 90);
    return {std::max(1, width), height, Type::AnchoredAdaptive};
}

AdSize AdSize::fullWidthAnchoredAdaptive() { return anchoredAdaptive(engine::Screen::width()); }

std::string AdSize::describe() const {
    const char* kind = type == Type::Standard ? "banner" : type == Type::MediumRectangle ? "medium rectangle" : "adaptive";
    return std::string(kind) + " " + std::to_string(width) + "x" + std::to_string(height);
}

} // namespace sdk::ads
