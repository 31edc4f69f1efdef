#include "vehicle/DrivingButtons.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
using engine::Input;
using engine::Key;

engine::Button* pedal(engine::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                      engine::Color color, const char* caption, float k) {
    auto* o = parent->scene().createObject(name, parent);
    o->addComponent<engine::RectTransform>()->place(anchor, pos * k, size * k);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = 22.0f * k;
    img->borderColor = engine::Color{1.0f, 1.0f, 1.0f, 0.35f};
    auto* b = o->addComponent<engine::Button>();
    b->pressedColor = engine::Color{0.72f, 0.72f, 0.72f, 1.0f};
    b->focusable = false;
    auto* label = parent->scene().createObject("Text", o);
    label->addComponent<engine::RectTransform>()->stretch();
    auto* t = label->addComponent<engine::Text>();
    t->text = caption;
    t->fontSize = int(std::lround(30 * k));
    t->bold = true;
    return b;
}
} // namespace

DrivingButtons* DrivingButtons::create(engine::GameObject* canvas, float k) {
    auto* root = canvas->scene().createObject("DrivingButtons", canvas);
    root->addComponent<engine::RectTransform>()->stretch();
    auto* d = root->addComponent<DrivingButtons>();
    const engine::Color orange{0.96f, 0.52f, 0.10f, 0.9f}, teal{0.10f, 0.62f, 0.60f, 0.9f},
        red{0.85f, 0.20f, 0.18f, 0.9f}, slate{0.20f, 0.22f, 0.26f, 0.85f};
    d->Left = pedal(root, "Left", {0, 0}, {110, 110}, {150, 150}, slate, "\u25C0", k);
    d->Right = pedal(root, "Right", {0, 0}, {290, 110}, {150, 150}, slate, "\u25B6", k);
    d->Gas = pedal(root, "Gas", {1, 0}, {-110, 130}, {150, 190}, orange, "GAS", k);
    d->Brake = pedal(root, "Brake", {1, 0}, {-290, 110}, {150, 150}, red, "BRAKE", k);
    d->Handbrake = pedal(root, "Handbrake", {1, 0}, {-290, 265}, {150, 110}, teal, "HAND", k);
    d->Flip = pedal(root, "Flip", {0, 0}, {310, 280}, {84, 84}, slate, "\u21BB", k);
    d->Flip->addListener([d] { d->flipClicked_ = true; });
    return d;
}

bool DrivingButtons::flipPressed(DrivingButtons* b, int seat) {
    bool clicked = b && b->flipClicked_;
    if (b) b->flipClicked_ = false;
    return clicked || Input::getKeyDown(Key::F, seat);
}

// The null and alive tests must come before the member calls on b. A hidden or disabled button
// counts as released.
bool DrivingButtons::held(const engine::Button* b) { return b && alive(b) && b->isActiveAndEnabled() && b->pressed(); }

float DrivingButtons::gas() const { return held(Gas) ? 1.0f : 0.0f; }
float DrivingButtons::brake() const { return held(Brake) ? 1.0f : 0.0f; }
float DrivingButtons::steer() const { return (held(Right) ? 1.0f : 0.0f) - (held(Left) ? 1.0f : 0.0f); }
float DrivingButtons::handbrake() const { return held(Handbrake) ? 1.0f : 0.0f; }

void DrivingButtons::read(const DrivingButtons* b, int seat, float& gas, float& brake, float& steer, float& handbrake) {
    auto held = [seat](Key k) { return Input::getKey(k, seat); };
    bool up = held(Key::Up) || held(Key::W);
    bool down = held(Key::Down) || held(Key::S);
    bool left = held(Key::Left) || held(Key::A);
    bool right = held(Key::Right) || held(Key::D);
    gas = std::max({up ? 1.0f : 0.0f, Input::gasAxis(seat), b ? b->gas() : 0.0f});
    brake = std::max({down ? 1.0f : 0.0f, Input::brakeAxis(seat), b ? b->brake() : 0.0f});
    float keys = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    float pad = Input::steerAxis(seat);
    float buttons = b ? b->steer() : 0.0f;
    steer = std::clamp(keys + buttons + pad, -1.0f, 1.0f);
    handbrake = std::max(held(Key::Space) ? 1.0f : 0.0f, b ? b->handbrake() : 0.0f);
}

void DrivingButtons::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("Gas", Gas)
        .need("Brake", Brake)
        .need("Left", Left)
        .need("Right", Right)
        .need("Handbrake", Handbrake)
        .need("Flip", Flip);
}

} // namespace vehicle
