/*
 * Float RGBA colour with constexpr presets and a linear blend; no channel is clamped.
 */
#pragma once

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Only r, g and b are divided: 51, 0, 255 becomes 0.2, 0, 1.
    static constexpr Color rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color scaled(float k) const { return {r * k, g * k, b * k, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A t outside 0 to 1 extrapolates: 0.2 to 0.6 at 1.5 gives 0.8.
inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
