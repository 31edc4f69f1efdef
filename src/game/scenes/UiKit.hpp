#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <string>

namespace game::ui {

// The one palette of every screen.
namespace palette {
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
} // namespace palette

enum class ButtonStyle { Primary, Secondary, Muted, Danger, Icon };

// Anchors (x, y from bottom left of the parent), positions and sizes are in reference-canvas units.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{200.0f, 80.0f};
};

// A root canvas object of a scene.
engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// A plain widget object with a RectTransform.
engine::GameObject* node(engine::GameObject* parent, const std::string& name, const Place& place);
// Full-screen node (a dialog root), optionally with a dimming backdrop that blocks clicks.
engine::GameObject* screen(engine::GameObject* parent, const std::string& name, bool dimBackdrop);
// A slate panel with rounded corners and a thin light border.
engine::GameObject* panel(engine::GameObject* parent, const std::string& name, const Place& place);
engine::Image* image(engine::GameObject* parent, const std::string& name, const Place& place, engine::Color color,
                     const std::string& sprite = {});
engine::Text* label(engine::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                    int size = 28, bool bold = false, engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A rounded button with a white bold label (child "Text"); the handler is added when given.
engine::Button* button(engine::GameObject* parent, const std::string& name, const Place& place, const std::string& caption,
                       ButtonStyle style = ButtonStyle::Primary, std::function<void()> onClick = {});
// A horizontal bar: background plus a filled child "Fill" whose Image is returned.
engine::Image* bar(engine::GameObject* parent, const std::string& name, const Place& place, engine::Color fill);

engine::Color styleColor(ButtonStyle style);

} // namespace game::ui
