#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/Palette.hpp"

#include <functional>
#include <string>

namespace game::ui {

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
// Marks the button that has the keyboard and gamepad focus when its screen or dialog opens.
engine::Button* focusedFirst(engine::Button* b);
// A horizontal bar: background plus a filled child "Fill" whose Image is returned.
engine::Image* bar(engine::GameObject* parent, const std::string& name, const Place& place, engine::Color fill);

engine::Color styleColor(ButtonStyle style);

} // namespace game::ui
