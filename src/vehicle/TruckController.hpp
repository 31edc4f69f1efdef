#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/MeshFilter.hpp"
#include "vehicle/MeshDeformer.hpp"
#include "vehicle/TruckTuning.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class btRaycastVehicle;

namespace engine {
class Wiring;
class AudioSource;
class GameObject;
class ParticleEffect;
class Rigidbody;
struct Collision;
} // namespace engine

namespace vehicle {

class ChaseCamera;
class Dashboard;
class DrivingButtons;
class TruckCollisionRule;

enum class DriveDirection { Forward, Reverse };

// Drives a truck on a raycast vehicle: four suspended wheels under the object's Rigidbody. The player's
// truck reads the on-screen driving buttons, the keyboard and the gamepad; a truck with
// `externalController` set is driven by whoever writes its inputs (the driving AI).
class TruckController : public engine::Component {
public:
    TruckController();
    ~TruckController() override;

    TruckTuning tuning;
    // Wheel models, in the order front left, front right, rear left, rear right.
    std::array<engine::GameObject*, 4> wheelModels{};

    // False until the level's start: a truck that does not accept control holds still on its brakes.
    bool canControl = false;
    // Inputs come from another component (the driving AI), not from the player's controls.
    bool externalController = false;
    // Collisions with a smaller approach speed make no contact effects (and no damage, for the game's rule).
    float minimumCollisionForce = 5.0f;

    // Inputs: gas and brake 0..1, steering -1 (left) .. 1 (right), handbrake 0..1. The player's truck
    // overwrites them every step from its controls.
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    // Which way the gas pushes the truck; the player's truck changes gear by itself, the AI sets it.
    DriveDirection direction = DriveDirection::Forward;

    // One step's driving as the truck took it: what a recording of a run keeps and its replay gives back.
    struct StepInputs {
        float gas = 0.0f, brake = 0.0f, steer = 0.0f, handbrake = 0.0f;
        bool reverse = false;
        // The flip control set the truck back on its wheels since the step before.
        bool flipped = false;
    };
    // Heard every step the truck accepts control, with what it is about to drive on.
    std::function<void(const StepInputs&)> stepTaken;
    // While it gives inputs, the truck drives on them instead of its controls (a replay of a run).
    std::function<std::optional<StepInputs>()> replayStep;

    // Dents of its own body (the player's truck; opponents get theirs from the game).
    bool useDamage = false;
    DentSettings dent;
    float damageMultiplier = 1.0f;
    // Meshes that dent; filled at start when empty (everything but wheels and "Health" objects).
    std::vector<engine::MeshFilter*> deformableMeshFilters;
    // Ask for the dents to be pulled back over the following frames; cleared when done.
    bool repairNow = false;

    // Engine tone: pitch follows speed through the gears from the lowest pitch up.
    float minEngineSoundPitch = 0.55f;
    float maxEngineSoundPitch = 1.7f;
    float engineVolume = 0.6f;
    bool audioEnabled = true;
    // Switches the truck's sounds at once: off mutes the engine, on starts it if it never ran.
    void setAudioEnabled(bool on);
    engine::ParticleEffect* sparks = nullptr;
    // Approach speed (m/s) from which a hit on the player's truck shakes the chase camera.
    static constexpr float kHeavyHit = 12.0f;
    // The engines of trucks other than the player's share this many voices, nearest first.
    static constexpr const char* kOpponentEnginePool = "OpponentEngines";
    static constexpr int kOpponentEngineVoices = 4;

    // Readings.
    // Speed over ground in km/h (always positive).
    float speed() const;
    // The same reading for the truck moving at `velocity` (m/s, world).
    float speedOf(glm::vec3 velocity) const;
    // Speed along the truck's nose in km/h (negative when rolling backwards).
    float forwardSpeed() const;
    bool wheelGrounded(int wheel) const;
    bool frontLeftWheelGrounded() const { return wheelGrounded(0); }
    int groundedWheels() const;
    float steerAngle() const { return steerAngle_; }
    float enginePitch() const { return enginePitch_; }
    // The gear the engine tone is in: 1..kGears forward, -1 in reverse.
    int engineGear() const { return gear_; }
    static constexpr int kGears = 5;
    // The engine's pitch (without the gas load) at `speedShare` of the top speed of that direction.
    float gearPitch(float speedShare, bool reverse, int* gear = nullptr) const;
    engine::Rigidbody* rigidbody() const { return rigidbody_; }
    bool isRepairing() const { return repairNow && !repairDone_; }
    int crashCount() const { return crashes_; }

    // On its side or roof, or beached with no wheel on the ground at a standstill: what the flip
    // control (and the AI's recovery) sets right.
    bool needsRighting() const;
    // Back on its wheels where it is, facing the way it faced, dropped from a little above the ground;
    // false when it did not need it.
    bool setUpright();
    // Moves the truck, at rest, to `position` facing `rotation` (the AI's comeback at a spawn point).
    void placeAt(const glm::vec3& position, const glm::quat& rotation);
    int flips() const { return flips_; }

    // Every truck on a shown object, its controller on or off (a wreck's is off), in the order they
    // were first enabled: the chase camera's opponents and what may stand in its way, so that no frame
    // searches the scene for them.
    static const std::vector<TruckController*>& all();

    void addCollisionRule(TruckCollisionRule* rule);
    void removeCollisionRule(TruckCollisionRule* rule);

    // Connects the player's controls; found at start for a truck tagged "Player" when the scene has them.
    DrivingButtons* buttons = nullptr;
    // The player whose keys and gamepad drive it (engine::Input's seats; with one player, every key does).
    int seat = 1;
    Dashboard* dashboard = nullptr;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void createVehicle();
    void destroyVehicle();
    void readPlayerControls();
    void applyDrive(float dt);
    void stabilize();
    void updateWheelModels();
    void updateEngineSound();
    void contactEffects(const engine::Collision& collision);
    void ownDents(const engine::Collision& collision);
    void reboundOffWall(const engine::Collision& collision);
    void collectDeformableMeshes();
    void repairStep();

    struct Raycaster;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    engine::Rigidbody* rigidbody_ = nullptr;
    engine::AudioSource* engineSource_ = nullptr;
    engine::AudioSource* crashSource_ = nullptr;
    ChaseCamera* camera_ = nullptr;
    std::vector<TruckCollisionRule*> rules_;
    std::vector<std::vector<glm::vec3>> originalVertices_;
    std::vector<glm::vec3> contactScratch_;
    long wheelPosesAt_ = -1; // the world's step count when the wheel models were last placed
    float steerAngle_ = 0.0f;
    float enginePitch_ = 1.0f;
    int gear_ = 1;
    bool repairDone_ = true;
    int crashes_ = 0;
    int flips_ = 0;
    int flipsAtStep_ = 0;
};

} // namespace vehicle
