#pragma once
#include <string>

namespace sdk::ads {

// The size of a banner in screen points: the standard banner, the medium rectangle, or an anchored
// adaptive size that spans a given width.
struct AdSize {
    enum class Type { Standard, MediumRectangle, AnchoredAdaptive };
    int width = 320;
    int height = 50;
    Type type = Type::Standard;

    static const AdSize Banner;
    static const AdSize MediumRectangle;
    // Anchored adaptive size for `width` points: a strip whose height follows the screen's short side.
    static AdSize anchoredAdaptive(int width);
    // Anchored adaptive size for the full screen width in the current orientation.
    static AdSize fullWidthAnchoredAdaptive();

    bool operator==(const AdSize&) const = default;
    std::string describe() const;
};

inline const AdSize AdSize::Banner{320, 50, AdSize::Type::Standard};
inline const AdSize AdSize::MediumRectangle{300, 250, AdSize::Type::MediumRectangle};

} // namespace sdk::ads
