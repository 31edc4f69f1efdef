#include "game/scenes/SeatView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "game/hud/HealthBarTint.hpp"
#include "game/hud/OnScreenControls.hpp"
#include "game/hud/PlayerCount.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/services/TopBannerSafeArea.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/DrivingButtons.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
namespace palette = ui::palette;

// Each seat's colour: its number's badge, so a player finds their half at a glance.
engine::Color seatColour(int seat) { return seat == 2 ? palette::secondary : palette::primary; }

// How far the widget `at` places in each seat's viewport must drop so that none of them covers the
// band at the top centre that both players read.
template <class At>
float dropForSharedBand(SplitLayout layout, int seats, At at) {
    float drop = 0.0f;
    for (int s = 1; s <= seats; ++s) {
        engine::UiRect r = at(SplitScreen::viewport(layout, s, seats));
        drop = std::max(drop, r.y - SplitScreen::clearOfSharedBand(r).y);
    }
    return drop;
}

ui::Place scaled(ui::Place p, float k) {
    p.position *= k;
    p.size *= k;
    return p;
}
} // namespace

SeatView SeatView::build(engine::Scene& scene, engine::GameObject* canvas, int seat, int seats, SplitLayout layout,
                         engine::GameObject* cameraObject) {
    SeatView v;
    v.seat = seat;
    v.seats = seats;
    v.layout = layout;
    v.viewport = SplitScreen::viewport(layout, seat, seats);
    v.hudScale = SplitScreen::hudScale(layout, seats);
    const float k = v.hudScale;
    const std::string name = "Seat" + std::to_string(seat);

    auto* cam = cameraObject ? cameraObject : scene.createObject(name + "Camera");
    v.camera = cam->getComponent<engine::Camera>();
    if (!v.camera) {
        v.camera = cam->addComponent<engine::Camera>();
        v.camera->farClip = 600.0f;
    }
    v.camera->viewport = v.viewport;
    v.chase = cam->getComponent<vehicle::ChaseCamera>();
    if (!v.chase) v.chase = cam->addComponent<vehicle::ChaseCamera>();
    const float aspect = float(std::max(1, engine::Screen::width())) * v.viewport.z / (float(std::max(1, engine::Screen::height())) * v.viewport.w);
    v.chase->baseFieldOfView = SplitScreen::fieldOfViewFor(vehicle::ChaseCamera{}.baseFieldOfView, aspect);

    auto* root = scene.createObject(name, canvas);
    auto* rect = root->addComponent<engine::RectTransform>();
    rect->anchorMin = {v.viewport.x, v.viewport.y};
    rect->anchorMax = {v.viewport.x + v.viewport.z, v.viewport.y + v.viewport.w};
    rect->sizeDelta = {0.0f, 0.0f};
    v.hud = root;

    // Top left: the seat's number, then its health. Every seat's row drops as far as the one that
    // meets the band both players read (which holds the top banner's room), so the halves stay alike;
    // a row left at the window's top edge goes under the top banner while one shows.
    const glm::vec2 canvasSize = engine::RectTransform::canvasSize();
    const float drop = dropForSharedBand(layout, seats, [&](glm::vec4 vp) {
        return engine::UiRect{vp.x * canvasSize.x, (vp.y + vp.w) * canvasSize.y - 70.0f * k, 430.0f * k, 70.0f * k};
    });
    engine::GameObject* topArea = root;
    if (drop == 0.0f && v.viewport.y + v.viewport.w >= 1.0f) {
        topArea = ui::node(root, "TopSafeArea", {});
        topArea->getComponent<engine::RectTransform>()->stretch();
        topArea->addComponent<TopBannerSafeArea>();
    }
    auto* top = ui::node(topArea, "TopRow", scaled({{0.0f, 1.0f}, {0, -drop / k}, {430, 70}}, k));
    auto* badge = ui::image(top, "SeatBadge", scaled({{0.0f, 1.0f}, {20, -24}, {40, 40}}, k), seatColour(seat), "circle");
    ui::label(&badge->gameObject(), "Number", {{0.5f, 0.5f}, {0, 0}, {40 * k, 40 * k}}, std::to_string(seat), int(std::lround(28 * k)), true);
    ui::image(top, "HealthIcon", scaled({{0.0f, 1.0f}, {72, -26}, {34, 34}}, k), palette::danger, "circle");
    v.healthBar = ui::bar(top, "HealthBar", scaled({{0.0f, 1.0f}, {114, -30}, {300, 26}}, k), palette::good);
    v.healthBar->gameObject().addComponent<HealthBarTint>();

    // The pedals as small as it takes to leave the speed read-out room between them, and the view
    // above them at least half the seat's height.
    const engine::UiRect area = rect->canvasRect();
    constexpr float kPedalsReach = 440.0f, kPedalsHeight = 375.0f, kDashboardWidth = 220.0f, kGap = 24.0f;
    const float pedals = std::min({k, (area.w - kDashboardWidth * k - 2.0f * kGap) / (2.0f * kPedalsReach), 0.5f * area.h / kPedalsHeight});
    v.drivingButtons = vehicle::DrivingButtons::create(root, pedals);
    v.dashboard = vehicle::Dashboard::create(root, k);
    // A half one above the other is short: its truck fills the bottom centre, so the read-out goes
    // beside the steering.
    if (layout == SplitLayout::Stacked && seats > 1)
        v.dashboard->gameObject().getComponent<engine::RectTransform>()->place({0.0f, 0.0f}, {kPedalsReach * pedals + kGap, 24.0f * k},
                                                                                {220.0f * k, 90.0f * k});
    v.onScreenControls = root->addComponent<OnScreenControls>();
    v.onScreenControls->show = OnScreenControls::Show(DesktopSettings::onScreenControls());
    v.onScreenControls->controls = {&v.drivingButtons->gameObject()};
    return v;
}

void SeatView::seatTruck(engine::GameObject& truck) const {
    if (auto* controller = truck.getComponent<vehicle::TruckController>()) {
        controller->seat = seat;
        controller->buttons = drivingButtons;
        controller->dashboard = dashboard;
        dashboard->truck = controller;
    }
    chase->target = &truck;
    chase->snap();
    if (auto* radar = truck.getComponent<RadarSystem>()) placeRadar(*radar);
    if (auto* health = truck.getComponent<HealthScript>()) {
        auto earlier = health->reports.healthRatio;
        engine::Image* bar = healthBar;
        health->reports.healthRatio = [earlier, bar](float ratio) {
            if (earlier) earlier(ratio);
            if (engine::alive(bar)) bar->setFillAmount(std::clamp(ratio, 0.0f, 1.0f));
        };
    }
}

std::vector<SeatView> SeatView::buildAll(engine::Scene& scene, engine::GameObject* canvas, int seats, SplitLayout layout,
                                         engine::GameObject* mainCamera) {
    std::vector<SeatView> out;
    for (int seat = 1; seat <= seats; ++seat) out.push_back(build(scene, canvas, seat, seats, layout, seat == 1 ? mainCamera : nullptr));
    scene.createObject("PlayerCount")->addComponent<PlayerCount>()->players = seats;
    if (seats > 1) {
        // A dark seam where the halves meet.
        const bool stacked = layout == SplitLayout::Stacked;
        auto* seam = ui::image(canvas, "SplitSeam", {{0.5f, 0.5f}, {0, 0}, {4, 4}}, engine::Color{0.04f, 0.05f, 0.06f, 1.0f});
        auto* rect = seam->gameObject().getComponent<engine::RectTransform>();
        rect->anchorMin = stacked ? glm::vec2{0.0f, 0.5f} : glm::vec2{0.5f, 0.0f};
        rect->anchorMax = stacked ? glm::vec2{1.0f, 0.5f} : glm::vec2{0.5f, 1.0f};
        rect->sizeDelta = stacked ? glm::vec2{0.0f, 4.0f} : glm::vec2{4.0f, 0.0f};
        seam->raycastTarget = false;
    }
    return out;
}

void SeatView::placeRadar(RadarSystem& radar) const {
    radar.area = viewport;
    radar.areaScale = hudScale;
    // Top right of the seat's half, left of the pause button where the half has the window's corner,
    // and below the band both players read where the half meets it.
    const glm::vec2 canvas = engine::RectTransform::canvasSize();
    const float pixels = float(engine::Screen::width()) / canvas.x;  // per canvas unit
    constexpr float kMargin = 12.0f, kPauseColumn = 116.0f;
    auto cornered = [](glm::vec4 vp) { return vp.x + vp.z >= 1.0f && vp.y + vp.w >= 1.0f; };
    // The square's size as the radar will make it at its start (RadarSystem::adaptToScreen).
    const float size = radar.Size * float(engine::Screen::width()) * hudScale / RadarSystem::kReferenceWidth / pixels;
    const float drop = dropForSharedBand(layout, seats, [&](glm::vec4 vp) {
        const float right = cornered(vp) ? kPauseColumn : kMargin;
        return engine::UiRect{(vp.x + vp.z) * canvas.x - right - size, (vp.y + vp.w) * canvas.y - kMargin - size, size, size};
    });
    radar.areaInset = glm::vec2{cornered(viewport) ? kPauseColumn : kMargin, kMargin + drop} * pixels;
    // Below the band it is clear of the banner already; at the window's top edge it makes way for it.
    radar.belowTopBanner = drop == 0.0f && viewport.y + viewport.w >= 1.0f;
}

void SeatView::showHealth(float ratio) const {
    if (engine::alive(healthBar)) healthBar->setFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

} // namespace game
