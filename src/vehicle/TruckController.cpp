#include "vehicle/TruckController.hpp"

#include "engine/Runtime.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "vehicle/BodyPanel.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/DrivingButtons.hpp"
#include "vehicle/TruckCollisionRule.hpp"
#include "vehicle/TruckSounds.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace bt = engine::bt;

// A vertex this close to its undented place counts as repaired.
constexpr float kRepairedDistance = 0.002f;

namespace {
ChaseCamera* cameraOn(const engine::GameObject& truck) {
    for (auto* c : truck.scene().findObjectsOfType<ChaseCamera>())
        if (c->target == &truck) return c;
    return nullptr;
}
} // namespace

// Wheel rays through the engine's world: triggers and the truck's own body are not ground.
struct TruckController::Raycaster : btVehicleRaycaster {
    engine::PhysicsWorld* world = nullptr;
    engine::Rigidbody* self = nullptr;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        glm::vec3 f = bt::toGlm(from), t = bt::toGlm(to);
        float len = glm::length(t - f);
        engine::RaycastHit hit;
        // Wheels stand on the ground and fixed obstacles; another truck's roof is met by the body.
        if (!world || len <= 0.0f || !world->raycastStatic(f, t - f, len, hit)) return nullptr;
        result.m_hitPointInWorld = bt::toBt(hit.point);
        result.m_hitNormalInWorld = bt::toBt(hit.normal);
        result.m_distFraction = hit.distance / len;
        if (hit.rigidbody) return hit.rigidbody->ensureBody();
        return hit.collider ? static_cast<void*>(hit.collider->ownObject()) : static_cast<void*>(world);
    }
};

TruckController::TruckController() = default;
TruckController::~TruckController() = default;

void TruckController::awake() {
    rigidbody_ = gameObject().getComponent<engine::Rigidbody>();
    if (!rigidbody_) rigidbody_ = gameObject().addComponent<engine::Rigidbody>();
    rigidbody_->setMass(tuning.mass);
    rigidbody_->setCenterOfMass(tuning.centerOfMass);
    rigidbody_->setNeverSleep(true);
    rigidbody_->setAngularDrag(0.1f);
    auto* audioObject = scene().createObject("EngineSound", &gameObject());
    engineSource_ = audioObject->addComponent<engine::AudioSource>();
    engineSource_->clip = TruckSounds::engineLoop();
    engineSource_->loop = true;
    crashSource_ = audioObject->addComponent<engine::AudioSource>();
    crashSource_->clip = TruckSounds::crash();
    // Crashes are heard from where they happen, and a hard one pushes the music back.
    crashSource_->spatial = true;
    crashSource_->ducksMusic = true;
}

namespace {
std::vector<TruckController*>& truckList() {
    static std::vector<TruckController*> trucks;
    return trucks;
}
void forget(TruckController* truck) {
    auto& trucks = truckList();
    trucks.erase(std::remove(trucks.begin(), trucks.end(), truck), trucks.end());
}
engine::ResetHook truckListReset([] { truckList().clear(); });
} // namespace

const std::vector<TruckController*>& TruckController::all() { return truckList(); }

void TruckController::onEnable() {
    createVehicle();
    auto& trucks = truckList();
    if (std::find(trucks.begin(), trucks.end(), this) == trucks.end()) trucks.push_back(this);
}

void TruckController::onDisable() {
    // A wreck's controller is switched off, and the wreck still stands in the way of the camera.
    if (!gameObject().activeInHierarchy()) forget(this);
    destroyVehicle();
    if (alive(engineSource_)) engineSource_->stop();
}

void TruckController::onDestroy() {
    forget(this);
    destroyVehicle();
}

void TruckController::start() {
    if (gameObject().compareTag("Player") && !externalController) {
        if (!buttons) buttons = scene().findObjectOfType<DrivingButtons>();
        if (!dashboard) dashboard = scene().findObjectOfType<Dashboard>();
        if (dashboard) dashboard->truck = this;
    }
    if (deformableMeshFilters.empty()) collectDeformableMeshes();
    originalVertices_.clear();
    for (auto* mf : deformableMeshFilters) originalVertices_.push_back(mf && mf->mesh ? mf->mesh->vertices : std::vector<glm::vec3>{});
    if (alive(engineSource_) && !gameObject().compareTag("Player")) {
        // The player's own engine stays centred; the others are heard from where they are, only the
        // nearest few at once.
        engineSource_->spatial = true;
        engineSource_->voicePool = kOpponentEnginePool;
        engine::AudioSystem::setVoiceLimit(kOpponentEnginePool, kOpponentEngineVoices);
    }
    if (audioEnabled && alive(engineSource_)) {
        engineSource_->volume = engineVolume;
        engineSource_->play();
    }
}

void TruckController::createVehicle() {
    destroyVehicle();
    if (!alive(rigidbody_)) return;
    auto& world = engine::PhysicsWorld::of(scene());
    btRigidBody* chassis = rigidbody_->bulletBody();
    raycaster_ = std::make_unique<Raycaster>();
    raycaster_->world = &world;
    raycaster_->self = rigidbody_;
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = tuning.suspensionStiffness;
    t.m_suspensionCompression = tuning.dampingCompression;
    t.m_suspensionDamping = tuning.dampingRelaxation;
    t.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100.0f;
    t.m_frictionSlip = tuning.frictionSlip;
    t.m_maxSuspensionForce = tuning.mass * 60.0f;
    vehicle_ = std::make_unique<btRaycastVehicle>(t, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (int i = 0; i < 4; ++i) {
        bool front = i < 2;
        float x = (i % 2 == 0) ? -tuning.halfTrack : tuning.halfTrack;
        float z = front ? tuning.halfWheelbase : -tuning.halfWheelbase;
        glm::vec3 mount = glm::vec3(x, tuning.mountHeight, z) - tuning.centerOfMass;
        btWheelInfo& w = vehicle_->addWheel(bt::toBt(mount), down, axle, tuning.suspensionRestLength, tuning.wheelRadius, t, front);
        w.m_rollInfluence = tuning.rollInfluence;
    }
    world.bulletWorld()->addVehicle(vehicle_.get());
    steerAngle_ = 0.0f;
    wheelPosesAt_ = -1;
}

void TruckController::destroyVehicle() {
    if (!vehicle_) return;
    if (auto* world = scene().findSystem<engine::PhysicsWorld>()) world->bulletWorld()->removeVehicle(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
}

float TruckController::speed() const { return alive(rigidbody_) ? speedOf(rigidbody_->velocity()) : 0.0f; }

float TruckController::speedOf(glm::vec3 v) const {
    // On its wheels the suspension's push against gravity shows as a small upward velocity after each
    // step; the truck's motion lies along the ground, across its up axis.
    if (groundedWheels() >= 2) {
        glm::vec3 up = transform().up();
        v -= up * glm::dot(v, up);
    }
    return glm::length(v) * 3.6f;
}

float TruckController::forwardSpeed() const {
    return alive(rigidbody_) ? glm::dot(rigidbody_->velocity(), transform().forward()) * 3.6f : 0.0f;
}

// The wheels are read and set in the vehicle's own array: its accessors are calls into the library,
// several per wheel and step.
bool TruckController::wheelGrounded(int wheel) const {
    if (!vehicle_ || wheel < 0 || wheel >= vehicle_->m_wheelInfo.size()) return false;
    return vehicle_->m_wheelInfo[wheel].m_raycastInfo.m_isInContact;
}

int TruckController::groundedWheels() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < 4 && i < vehicle_->m_wheelInfo.size(); ++i) n += vehicle_->m_wheelInfo[i].m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

bool TruckController::needsRighting() const {
    if (transform().up().y < 0.6f) return true;
    return groundedWheels() == 0 && speed() < 3.0f && alive(rigidbody_) && std::abs(rigidbody_->velocity().y) < 0.5f;
}

bool TruckController::setUpright() {
    if (!needsRighting()) return false;
    glm::vec3 forward = transform().forward();
    // A truck on its nose or tail keeps the way its roof faced.
    glm::vec3 heading = std::abs(forward.y) < 0.9f ? forward : transform().up();
    float yaw = std::atan2(heading.x, heading.z);
    placeAt(transform().position() + glm::vec3(0.0f, 1.2f, 0.0f), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    return true;
}

void TruckController::placeAt(const glm::vec3& position, const glm::quat& rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    if (alive(rigidbody_)) {
        rigidbody_->setVelocity(glm::vec3(0.0f));
        rigidbody_->setAngularVelocity(glm::vec3(0.0f));
    }
    direction = DriveDirection::Forward;
    ++flips_;
}

void TruckController::addCollisionRule(TruckCollisionRule* rule) {
    if (rule && std::find(rules_.begin(), rules_.end(), rule) == rules_.end()) rules_.push_back(rule);
}

void TruckController::removeCollisionRule(TruckCollisionRule* rule) { std::erase(rules_, rule); }

void TruckController::readPlayerControls() {
    float gas = 0, brake = 0, steer = 0, hand = 0;
    DrivingButtons::read(buttons && alive(buttons) ? buttons : nullptr, seat, gas, brake, steer, hand);
    float fwd = forwardSpeed();
    // Automatic gears: braking at a standstill backs up, gas from reverse goes forward again.
    if (direction == DriveDirection::Forward && brake > 0.1f && gas < 0.1f && fwd < 2.0f)
        direction = DriveDirection::Reverse;
    else if (direction == DriveDirection::Reverse && gas > 0.1f && fwd > -2.0f)
        direction = DriveDirection::Forward;
    if (direction == DriveDirection::Reverse) std::swap(gas, brake);
    gasInput = gas;
    brakeInput = brake;
    steerInput = steer;
    handbrakeInput = hand;
}

void TruckController::fixedUpdate() {
    if (!vehicle_) return;
    float dt = engine::Time::fixedDeltaTime();
    std::optional<StepInputs> replay = canControl && replayStep ? replayStep() : std::nullopt;
    if (replay) {
        if (replay->flipped) setUpright();
        gasInput = replay->gas;
        brakeInput = replay->brake;
        steerInput = replay->steer;
        handbrakeInput = replay->handbrake;
        direction = replay->reverse ? DriveDirection::Reverse : DriveDirection::Forward;
    } else if (!externalController && gameObject().compareTag("Player")) {
        readPlayerControls();
    }
    if (canControl && stepTaken)
        stepTaken({gasInput, brakeInput, steerInput, handbrakeInput, direction == DriveDirection::Reverse, flips_ != flipsAtStep_});
    flipsAtStep_ = flips_;
    applyDrive(dt);
    stabilize();
}

void TruckController::applyDrive(float dt) {
    float kmh = speed();
    float gas = canControl ? std::clamp(gasInput, 0.0f, 1.0f) : 0.0f;
    float brake = canControl ? std::clamp(brakeInput, 0.0f, 1.0f) : 1.0f;
    float steer = canControl ? std::clamp(steerInput, -1.0f, 1.0f) : 0.0f;
    float hand = canControl ? std::clamp(handbrakeInput, 0.0f, 1.0f) : 0.0f;

    float sign = direction == DriveDirection::Forward ? 1.0f : -1.0f;
    float limit = direction == DriveDirection::Forward ? tuning.maxSpeed : tuning.maxReverseSpeed;
    float along = forwardSpeed() * sign;
    float taper = std::clamp(1.0f - std::max(0.0f, along) / std::max(1.0f, limit), 0.0f, 1.0f);
    float force = brake > 0.05f ? 0.0f : gas * tuning.engineForce * std::sqrt(taper) * sign;
    // Rolling resistance when coasting, so a truck left alone comes to rest.
    float coast = (gas < 0.05f && brake < 0.05f) ? 0.04f * tuning.brakeForce : 0.0f;
    for (int i = 0; i < 4 && i < vehicle_->m_wheelInfo.size(); ++i) {
        btWheelInfo& wheel = vehicle_->m_wheelInfo[i];
        bool rear = i >= 2;
        float b = brake * tuning.brakeForce * 0.25f + coast * 0.25f;
        if (rear) b += hand * tuning.handbrakeForce * 0.5f;
        // The raycast vehicle only brakes a wheel that has no drive force.
        wheel.m_engineForce = rear && hand > 0.05f ? 0.0f : force * 0.25f;
        wheel.m_brake = b * dt;
        wheel.m_frictionSlip = rear && hand > 0.5f ? tuning.handbrakeFrictionSlip : tuning.frictionSlip;
    }
    float t = std::clamp(kmh / tuning.maxSpeed, 0.0f, 1.0f);
    float lock = tuning.lowSpeedSteerAngle + (tuning.highSpeedSteerAngle - tuning.lowSpeedSteerAngle) * t;
    float wanted = steer * lock;
    float stepDeg = tuning.steerRate * dt;
    steerAngle_ += std::clamp(wanted - steerAngle_, -stepDeg, stepDeg);
    for (int i = 0; i < 2 && i < vehicle_->m_wheelInfo.size(); ++i) vehicle_->m_wheelInfo[i].m_steering = glm::radians(steerAngle_);
}

void TruckController::stabilize() {
    if (!alive(rigidbody_)) return;
    glm::vec3 v = rigidbody_->velocity();
    glm::vec3 up = transform().up();
    int grounded = groundedWheels();
    if (grounded >= 2) {
        float sq = glm::dot(v, v);
        rigidbody_->addForce(-up * tuning.downforce * sq);
    } else if (grounded == 0) {
        // In the air: level out pitch and roll a little so jumps end on the wheels.
        glm::vec3 w = rigidbody_->angularVelocity();
        glm::vec3 yawPart = glm::vec3(0, 1, 0) * glm::dot(w, glm::vec3(0, 1, 0));
        glm::vec3 righting = glm::cross(up, glm::vec3(0, 1, 0));
        rigidbody_->addTorque((righting * 4.0f - (w - yawPart)) * tuning.airStabilizer * tuning.mass);
    }
}

void TruckController::update() {
    // The flip control is a press, read once per frame so that no press falls between physics steps.
    // It is read under an external controller too: the bot drives through the AI but flips, as a
    // player does, with the button.
    if (canControl && !replayStep && gameObject().compareTag("Player") &&
        DrivingButtons::flipPressed(buttons && alive(buttons) ? buttons : nullptr, seat))
        setUpright();
    // The wheel models are only ever seen (nothing reads them but the picture): where no frame is
    // drawn they stay where they are, and the first drawn frame places them.
    if (engine::Runtime::drawsFrames()) updateWheelModels();
    updateEngineSound();
    if (repairNow) repairStep();
}

void TruckController::updateWheelModels() {
    if (!vehicle_) return;
    // The vehicle places its wheels after the chassis has moved in each step, and the chassis does not
    // move between steps, so the poses of the last step are the current ones: a frame without a step
    // leaves the wheels where they are.
    const long steps = raycaster_->world->stepCount();
    if (steps == wheelPosesAt_) return;
    wheelPosesAt_ = steps;
    const engine::Transform* parent = nullptr;
    glm::vec3 parentPos{0.0f};
    glm::quat parentInv{1, 0, 0, 0};
    for (int i = 0; i < 4 && i < vehicle_->m_wheelInfo.size(); ++i) {
        engine::GameObject* w = wheelModels[size_t(i)];
        if (!alive(w)) continue;
        const btTransform& xf = vehicle_->m_wheelInfo[i].m_worldTransform;
        glm::vec3 p = bt::toGlm(xf.getOrigin());
        glm::quat r = glm::normalize(bt::toGlm(xf.getRotation()));
        const engine::Transform* wp = w->transform.parent();
        if (!wp) {
            w->transform.localPosition = p;
            w->transform.localRotation = r;
            continue;
        }
        if (wp != parent) {
            parent = wp;
            // A holder unturned at the origin of a top-level object (the truck's Wheels) has exactly
            // that object's pose, without the walk through the matrices.
            const engine::Transform* pose = wp;
            if (const engine::Transform* top = wp->parent();
                top && !top->parent() && wp->localPosition == glm::vec3(0.0f) &&
                wp->localRotation == glm::quat(1, 0, 0, 0) && wp->localScale == glm::vec3(1.0f))
                pose = top;
            parentPos = pose->position();
            parentInv = glm::inverse(pose->rotation());
        }
        // Wheels hang under unscaled holders, so the parent's position and rotation are enough.
        w->transform.localPosition = parentInv * (p - parentPos);
        w->transform.localRotation = glm::normalize(parentInv * r);
    }
}

void TruckController::setAudioEnabled(bool on) {
    audioEnabled = on;
    if (!alive(engineSource_)) return;
    engineSource_->mute = !on;
    if (on && !engineSource_->isPlaying()) {
        engineSource_->volume = engineVolume;
        engineSource_->play();
    }
}

float TruckController::gearPitch(float speedShare, bool reverse, int* gearOut) const {
    // Five forward gears: within each the engine climbs, at the change it drops back, and every gear
    // starts a little higher than the last. Reverse is one long gear.
    static constexpr float kShift[kGears + 1] = {0.0f, 0.14f, 0.3f, 0.5f, 0.74f, 1.0f};
    float t = std::clamp(speedShare, 0.0f, 1.0f);
    int gear = 0;
    while (!reverse && gear + 1 < kGears && t >= kShift[gear + 1]) ++gear;
    float within = reverse ? t : (t - kShift[gear]) / (kShift[gear + 1] - kShift[gear]);
    if (gearOut) *gearOut = reverse ? -1 : gear + 1;
    float rise = reverse ? 0.0f : 0.35f * float(gear) / float(kGears - 1);
    return minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * (rise + 0.65f * within);
}

void TruckController::updateEngineSound() {
    if (!alive(engineSource_)) return;
    bool reverse = direction == DriveDirection::Reverse;
    float top = reverse ? tuning.maxReverseSpeed : tuning.maxSpeed;
    enginePitch_ = gearPitch(speed() / std::max(1.0f, top), reverse, &gear_) + gasInput * 0.08f;
    engineSource_->pitch = enginePitch_;
    engineSource_->mute = !audioEnabled;
}

void TruckController::onCollisionEnter(const engine::Collision& collision) {
    for (auto* rule : std::vector<TruckCollisionRule*>(rules_))
        if (!rule->admitCollision(*this, collision)) return;
    if (collision.contactCount() > 0 && glm::length(collision.relativeVelocity) >= minimumCollisionForce) {
        contactEffects(collision);
        if (useDamage) ownDents(collision);
        reboundOffWall(collision);
    }
    for (auto* rule : std::vector<TruckCollisionRule*>(rules_)) rule->applyCollision(*this, collision);
}

void TruckController::contactEffects(const engine::Collision& collision) {
    ++crashes_;
    const float impact = glm::length(collision.relativeVelocity);
    float strength = std::clamp(impact / 30.0f, 0.2f, 1.0f);
    if (audioEnabled && alive(crashSource_)) {
        // Harder hits are louder and deeper.
        crashSource_->volume = strength;
        crashSource_->pitch = 1.15f - 0.3f * strength;
        crashSource_->play();
    }
    if (alive(sparks)) {
        sparks->transform().setPosition(collision.contacts.front().point);
        sparks->scale = 0.6f + 0.8f * strength;
        sparks->emit(int(6 + 30 * strength * strength));
    }
    // A heavy hit on the player's own truck jolts the view a little.
    if (impact >= kHeavyHit && gameObject().compareTag("Player")) {
        // Its own camera: with two players each truck has one.
        if (!alive(camera_) || camera_->target != &gameObject()) camera_ = cameraOn(gameObject());
        if (camera_) camera_->shake(0.12f + 0.3f * std::min(1.0f, (impact - kHeavyHit) / 18.0f), 0.35f);
    }
}

void TruckController::reboundOffWall(const engine::Collision& collision) {
    if (!alive(rigidbody_) || (collision.rigidbody && !collision.rigidbody->isKinematic())) return;
    glm::vec3 away = collision.contacts.front().normal;
    // Floors, ramps and landings are driven on, not bounced off.
    if (std::abs(away.y) > 0.5f) return;
    away = glm::normalize(glm::vec3(away.x, 0.0f, away.z));
    const float into = -glm::dot(collision.ownVelocity, away);
    if (into < minimumCollisionForce) return;
    // The solver has stopped the truck against the wall; the crumple throws it back off.
    glm::vec3 v = rigidbody_->velocity();
    v += away * (tuning.wallRebound * into - glm::dot(v, away));
    rigidbody_->setVelocity(v);
}

void TruckController::collectDeformableMeshes() {
    std::vector<const engine::GameObject*> wheels;
    for (auto* w : wheelModels)
        if (w) wheels.push_back(w);
    for (auto* mf : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
        bool skip = mf->gameObject().compareTag("Health");
        for (const engine::GameObject* o = &mf->gameObject(); o && !skip; o = o->parent())
            skip = std::find(wheels.begin(), wheels.end(), o) != wheels.end();
        if (!skip) deformableMeshFilters.push_back(mf);
    }
}

void TruckController::ownDents(const engine::Collision& collision) {
    DentImpact hit;
    const auto& t = transform();
    if (!MeshDeformer::impact(collision.relativeVelocity, collision.contacts.front().normal, t.up(), t.rotation(),
                              minimumCollisionForce, damageMultiplier, hit))
        return;
    for (size_t i = 0; i < deformableMeshFilters.size() && i < originalVertices_.size(); ++i) {
        engine::MeshFilter* mf = deformableMeshFilters[i];
        if (mf) BodyPanel::prepareForDent(*mf, collision, dent.damageRadius, originalVertices_[i]);
        if (!mf || !mf->mesh || originalVertices_[i].size() != mf->mesh->vertices.size()) continue;
        contactScratch_.clear();
        const glm::mat4 toMesh = glm::inverse(mf->transform().worldMatrix());
        for (auto& c : collision.contacts) contactScratch_.push_back(glm::vec3(toMesh * glm::vec4(c.point, 1.0f)));
        engine::Bounds bounds;
        MeshDeformer::dent(mf->mesh->vertices, originalVertices_[i], contactScratch_, hit.localVector, hit.cos,
                           glm::quat(1, 0, 0, 0), dent, mf->mesh->normals, &bounds);
        mf->mesh->setBounds(bounds);
        mf->mesh->markDirty();
    }
    repairDone_ = false;
}

void TruckController::repairStep() {
    bool remaining = false;
    float factor = std::min(1.0f, 2.0f * engine::Time::deltaTime());
    for (size_t i = 0; i < deformableMeshFilters.size() && i < originalVertices_.size(); ++i) {
        engine::MeshFilter* mf = deformableMeshFilters[i];
        if (!mf || !mf->mesh || originalVertices_[i].size() != mf->mesh->vertices.size()) continue;
        remaining |= MeshDeformer::repairStep(mf->mesh->vertices, originalVertices_[i], factor, kRepairedDistance);
        mf->mesh->recalculateNormals();
        mf->mesh->recalculateBounds();
    }
    if (!remaining) {
        repairNow = false;
        repairDone_ = true;
    }
}

void TruckController::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("sparks", sparks);
}

} // namespace vehicle
