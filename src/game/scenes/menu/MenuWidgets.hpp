#pragma once
#include "engine/core/Mesh.hpp"
#include "game/presentation/UiKit.hpp"

#include <functional>
#include <string>

// The widgets the menu's screens are made of, beyond the kit every screen uses.
namespace game::mainmenu {

engine::RectTransform* rectOf(engine::GameObject* o);
engine::RectTransform* rectOf(engine::Component* c);

// Escape (gamepad B) works this button: each screen's back and each dialog's close.
engine::Button* onBackKey(engine::Button* b);

// A button that starts at zero scale and grows in with its panel's entrance.
engine::Button* growingButton(engine::GameObject* parent, const std::string& name, const ui::Place& place,
                              const std::string& caption, ui::ButtonStyle style, std::function<void()> onClick);

// The part of a screen under the top banner, for its header and what else sits along the top.
engine::GameObject* belowTopBanner(engine::GameObject* canvas);

// The part of a screen between its header and its footer (`top` and `bottom` canvas units high), under
// the top banner as the header is: what is centred in it keeps clear of both at every window size.
engine::GameObject* contentArea(engine::GameObject* canvas, const std::string& name, float top, float bottom);

// A header or footer bar that slides in from beyond the screen edge.
engine::GameObject* bar(engine::GameObject* parent, const std::string& name, float anchorY, glm::vec2 pivot, float startY,
                        float height);

// A gentle endless pulse for the buttons that want attention, switched on by the menu entrance.
void pulse(engine::GameObject* o);

engine::GameObject* coinBox(engine::GameObject* parent, const std::string& name, const ui::Place& place, engine::Text** text,
                            const std::string& textName);

// A dialog: full-screen dimming root canvas with a centred slate panel.
engine::GameObject* dialog(engine::Scene& scene, const std::string& name, int sortOrder, glm::vec2 size,
                           const std::string& title, engine::GameObject** panelOut);

// An upright cylinder standing on y = 0 (the engine's lies along X, like a wheel).
engine::MeshPtr uprightCylinder(float radius, float height, engine::Color color);

} // namespace game::mainmenu
