#pragma once
#include "game/presentation/SplitScreen.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class Scene;
} // namespace engine

namespace vehicle {
class ChaseCamera;
class Dashboard;
class DrivingButtons;
} // namespace vehicle

namespace game {

class OnScreenControls;
class RadarSystem;

// One player's share of a split screen: a chase camera drawing into the seat's viewport and the seat's
// HUD laid out over the same part of the window (its number, health bar, speed read-out and on-screen
// pedals, drawn hudScale times their one-player size). seatTruck() hands it a truck: the seat's keys
// and gamepad drive it, the camera follows it, and its radar goes to the seat's corner.
struct SeatView {
    int seat = 1;
    int seats = 1;
    SplitLayout layout = SplitLayout::SideBySide;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float hudScale = 1.0f;
    engine::Camera* camera = nullptr;
    vehicle::ChaseCamera* chase = nullptr;
    // "Seat<N>" under the canvas, over the seat's viewport.
    engine::GameObject* hud = nullptr;
    engine::Image* healthBar = nullptr;  // the bar's fill
    vehicle::Dashboard* dashboard = nullptr;
    vehicle::DrivingButtons* drivingButtons = nullptr;
    OnScreenControls* onScreenControls = nullptr;

    // Seat `seat` of `seats` (1 or 2) in `layout`, its HUD under `canvas`. The camera is made as
    // "Seat<N>Camera", or `cameraObject` is used when given (the scene's main camera for seat 1, so the
    // sound is heard from player 1's place).
    static SeatView build(engine::Scene& scene, engine::GameObject* canvas, int seat, int seats, SplitLayout layout,
                          engine::GameObject* cameraObject = nullptr);
    // The seat's keys, gamepad and pedals drive `truck`; its camera follows it, its speed shows on the
    // seat's read-out, its radar in the seat's corner and its health on the seat's bar (after whatever
    // the truck's health reported to already).
    void seatTruck(engine::GameObject& truck) const;
    void showHealth(float ratio) const;
    // Puts a truck's radar in the seat's top right corner (seatTruck does).
    void placeRadar(RadarSystem& radar) const;

    // Every seat of a match for `seats` in `layout`, seat 1 on `mainCamera` (the scene's, tagged
    // "MainCamera"), with a line between the halves and the input told how many play while the scene lasts.
    static std::vector<SeatView> buildAll(engine::Scene& scene, engine::GameObject* canvas, int seats, SplitLayout layout,
                                          engine::GameObject* mainCamera);
};

} // namespace game
