#include "game/level/PlayerSpawner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/DrivingButtons.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"

namespace game {

void PlayerSpawner::awake() { SpawnPlayer(seat.truck); }

void PlayerSpawner::SpawnPlayer(int SelectedCar) {
    if (_player_cars.empty() || _spawnPos.empty()) return;
    int count = int(std::min(_player_cars.size(), _spawnPos.size()));
    if (SelectedCar < 0 || SelectedCar >= count) {
        // A saved index the scene has no truck for: drive truck 0 rather than leave the level empty.
        engine::logError("PlayerSpawner: no truck " + std::to_string(SelectedCar) + "; spawning truck 0");
        SelectedCar = 0;
    }
    const auto& at = _spawnPos[size_t(SelectedCar)];
    spawned_ = scene().instantiate(_player_cars[size_t(SelectedCar)], at.position, at.rotation);
    if (auto* truck = spawned_->getComponent<vehicle::TruckController>()) {
        if (engine::alive(drivingButtons)) truck->buttons = drivingButtons;
        if (engine::alive(dashboard)) {
            truck->dashboard = dashboard;
            dashboard->truck = truck;
        }
    }
    if (auto* health = spawned_->getComponent<HealthScript>()) health->reports = playerHealth;
    if (spawned_) seatDriver(*spawned_, seat.driver);
    if (engine::alive(ChaseCamera)) ChaseCamera->SetCameraTarget();
}

void PlayerSpawner::seatDriver(engine::GameObject& truck, int driver) {
    auto* seat = truck.findDeep("DriverSeat");
    if (!seat) return;
    if (driver < 0 || driver >= vehicle::TruckModels::kDrivers) {
        engine::logError("PlayerSpawner: no driver " + std::to_string(driver) + "; seating driver 0");
        driver = 0;
    }
    auto* figure = truck.scene().createObject("Driver" + std::to_string(driver), seat);
    vehicle::TruckModels::buildDriver(*figure, driver);
}

void PlayerSpawner::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("ChaseCamera", ChaseCamera)
        .need("drivingButtons", drivingButtons)
        .need("dashboard", dashboard);
}

} // namespace game
