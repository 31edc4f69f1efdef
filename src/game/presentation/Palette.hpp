#pragma once
#include "engine/core/Color.hpp"

// The one palette of every screen: the widgets' colours, and those of the parts that tint something on
// screen themselves (the health bar).
namespace game::ui::palette {
inline constexpr engine::Color panel = {0.11f, 0.13f, 0.16f, 0.85f};
inline constexpr engine::Color dialog = {0.11f, 0.13f, 0.16f, 0.98f};
inline constexpr engine::Color border = {0.85f, 0.88f, 0.92f, 0.35f};
inline constexpr engine::Color primary = {0.96f, 0.52f, 0.10f, 1.0f};   // orange
inline constexpr engine::Color secondary = {0.10f, 0.62f, 0.60f, 1.0f}; // teal
inline constexpr engine::Color muted = {0.45f, 0.47f, 0.50f, 1.0f};     // not pressable
inline constexpr engine::Color danger = {0.85f, 0.20f, 0.18f, 1.0f};
inline constexpr engine::Color good = {0.30f, 0.78f, 0.30f, 1.0f};
inline constexpr engine::Color gold = {1.0f, 0.80f, 0.15f, 1.0f};
inline constexpr engine::Color text = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color dim = {0.0f, 0.0f, 0.0f, 0.6f};
} // namespace game::ui::palette
