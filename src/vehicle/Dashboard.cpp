#include "vehicle/Dashboard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

Dashboard* Dashboard::create(engine::GameObject* canvas, float k) {
    auto& scene = canvas->scene();
    auto* root = scene.createObject("Dashboard", canvas);
    root->addComponent<engine::RectTransform>()->place({0.5f, 0.0f}, {0, 60 * k}, {220 * k, 90 * k});
    auto* bg = root->addComponent<engine::Image>();
    bg->color = engine::Color{0.11f, 0.13f, 0.16f, 0.85f};
    bg->cornerRadius = 16.0f * k;
    bg->borderColor = engine::Color{0.85f, 0.88f, 0.92f, 0.35f};
    bg->raycastTarget = false;
    auto* d = root->addComponent<Dashboard>();

    auto* speed = scene.createObject("Speed", root);
    speed->addComponent<engine::RectTransform>()->place({0.5f, 0.5f}, {-20 * k, 8 * k}, {140 * k, 60 * k});
    d->speedText = speed->addComponent<engine::Text>();
    d->speedText->text = std::string(1, '0');
    d->speedText->fontSize = int(std::lround(44 * k));
    d->speedText->bold = true;

    auto* unit = scene.createObject("Unit", root);
    unit->addComponent<engine::RectTransform>()->place({1.0f, 0.5f}, {-38 * k, 4 * k}, {70 * k, 40 * k});
    auto* unitText = unit->addComponent<engine::Text>();
    unitText->text = "km/h";
    unitText->fontSize = int(std::lround(18 * k));

    auto* gear = scene.createObject("Gear", root);
    gear->addComponent<engine::RectTransform>()->place({0.0f, 0.5f}, {26 * k, 8 * k}, {40 * k, 40 * k});
    d->gearText = gear->addComponent<engine::Text>();
    d->gearText->fontSize = int(std::lround(26 * k));
    d->gearText->bold = true;
    d->gearText->color = engine::Color{0.96f, 0.52f, 0.10f, 1.0f};

    auto* bar = scene.createObject("SpeedBar", root);
    bar->addComponent<engine::RectTransform>()->place({0.5f, 0.0f}, {0, 12 * k}, {190 * k, 10 * k});
    d->speedBar = bar->addComponent<engine::Image>();
    d->speedBar->filled = true;
    d->speedBar->color = engine::Color{0.30f, 0.78f, 0.30f, 1.0f};
    d->speedBar->raycastTarget = false;
    return d;
}

void Dashboard::update() {
    if (!truck || !alive(truck)) return;
    // On its side or roof, or with every wheel off the ground, the truck is not driving: a flip or a
    // jump reads 0 (a wheel may still touch a wall or a truck it lies against).
    bool driving = truck->groundedWheels() > 0 && truck->transform().up().y > 0.5f;
    float kmh = driving ? truck->speed() : 0.0f;
    if (speedText) speedText->text = std::to_string(int(std::lround(kmh)));
    if (gearText) gearText->text.assign(1, truck->direction == DriveDirection::Reverse ? 'R' : 'D');
    if (speedBar) speedBar->setFillAmount(std::clamp(kmh / std::max(1.0f, truck->tuning.maxSpeed), 0.0f, 1.0f));
}

void Dashboard::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("speedText", speedText)
        .need("gearText", gearText)
        .need("speedBar", speedBar);
}

} // namespace vehicle
