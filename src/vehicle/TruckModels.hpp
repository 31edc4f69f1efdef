#pragma once
#include "vehicle/TruckLook.hpp"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class MeshFilter;
class ParticleEffect;
class Rigidbody;
} // namespace engine

namespace vehicle {

class TruckController;
class DrivingAI;

enum class TruckRole {
    Player,   // tag "Player": controls, rear-view camera, sensor, dents of its own
    Opponent, // tag "Enemy": driving AI, floating health bar
    Showcase  // a model only (garages, cut scenes): no physics
};

// What a built truck is made of, for the game to wire its own components to.
struct TruckParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;     // the intact model
    engine::GameObject* wreck = nullptr;    // charred, wheel-less; hidden, its mesh made by charWreck
    engine::GameObject* wheels = nullptr;   // parent of the four wheels
    std::array<engine::GameObject*, 4> wheel{}; // front left, front right, rear left, rear right
    engine::GameObject* smoke = nullptr;    // hidden until shown
    engine::GameObject* healthBar = nullptr; // opponents: tag "Health", length along local z
    engine::GameObject* backCamera = nullptr; // player: rear-view camera, hidden
    engine::GameObject* sensor = nullptr;   // player: trigger tagged "PlayerCheck"
    engine::GameObject* driverSeat = nullptr; // player: "DriverSeat" in the cab, where the driver is built
    engine::GameObject* sparks = nullptr;
    std::vector<engine::MeshFilter*> bodyMeshes;
    engine::Rigidbody* rigidbody = nullptr;
    TruckController* controller = nullptr;
    DrivingAI* ai = nullptr;
};

// The trucks and drivers of the game, built in code: chassis, cab, bed and four big wheels. The body parts
// start coarse and take a dense dent grid where a hit first reaches them; small on screen a truck draws
// its body as one coarse mesh, dents included, and coarser wheels. Every call builds fresh meshes, so
// each truck owns its copies.
class TruckModels {
public:
    static constexpr int kPlayerTrucks = 5;
    static constexpr int kOpponentLooks = 8;
    static constexpr int kDrivers = 5;

    static const TruckLook& playerLook(int index);
    static const TruckLook& opponentLook(int index);
    // Builds under `root` (which keeps its name and position) and sets its tag by role.
    static TruckParts build(engine::GameObject& root, const TruckLook& look, TruckRole role);
    static const char* driverName(int index);
    // A small seated figure with a helmet, for the driver garage and the player's cab.
    static void buildDriver(engine::GameObject& root, int index);
    // Turns the wreck model (TruckParts::wreck) into the body as it is now, dents and pose included, charred.
    static void charWreck(engine::GameObject& wreck, const std::vector<engine::MeshFilter*>& bodyMeshes);
};

} // namespace vehicle
