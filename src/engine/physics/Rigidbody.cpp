/*
 * Ties a scene object to a Bullet body: its own and its children's colliders become one compound
 * shape, and its settings are stored here and copied into the body. The body is made on first need
 * and joins the world on enable. Setters go through applyMassProps() and applyFlags(), while
 * changes to the shape are marked and carried out in rebuildShape(). pullTransform() takes the
 * object's pose to Bullet and pushTransform() brings it back; both shift by centerOfMass_, because
 * Bullet's origin is the centre of mass. The last pose seen tells outside moves from the body's
 * own.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Kinematic bodies read their pose from the object; dynamic ones are written back by the world.
class ObjectMotionState : public btMotionState {
public:
    explicit ObjectMotionState(Rigidbody& rb) : rb_(rb) {}
    void getWorldTransform(btTransform& out) const override {
        const Transform& t = rb_.transform();
        glm::quat r = t.rotation();
        out = bt::transform(t.position() + r * rb_.centerOfMass(), r);
    }
    // Left empty because pushTransform() brings the pose back, with the centre of mass taken off.
    void setWorldTransform(const btTransform&) override {}

private:
    Rigidbody& rb_;
};

// Walks down from the body's object and stops at inactive objects and at a nested enabled
// Rigidbody, which owns the colliders below it. A disabled nested one leaves its colliders to this
// body.
void collectColliders(GameObject& o, Rigidbody& owner, std::vector<Collider*>& out, bool root) {
    if (!o.activeInHierarchy()) return;
    if (!root) {
        auto* nested = o.getComponent<Rigidbody>();
        if (nested && nested->isActiveAndEnabled()) return;
    }
    for (auto* c : o.getComponents<Collider>())
        if (c->isActiveAndEnabled() && !c->isTrigger()) out.push_back(c);
    for (auto* ch : o.children()) collectColliders(*ch, owner, out, false);
}
} // namespace

// Both are defined here, where Bullet's types are complete, as destroying the owned objects
// requires.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

btRigidBody* Rigidbody::bulletBody() {
    ensureBody();
    if (world_) world_->flush();
    return body_.get();
}

btRigidBody* Rigidbody::ensureBody() {
    if (!body_) {
        // The motion state must exist before the body, whose constructor reads its starting pose
        // from it.
        motionState_ = std::make_unique<ObjectMotionState>(*this);
        compound_ = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(mass_, motionState_.get(), compound_.get());
        body_ = std::make_unique<btRigidBody>(info);
        body_->setUserPointer(this);
        // The tag says what kind of object the user pointer leads to.
        body_->setUserIndex(bt::kRigidbodyTag);
        applyFlags();
    }
    return body_.get();
}

// Does not rebuild by itself. Without a world the flag stays set until one takes the body in.
void Rigidbody::markShapeDirty() {
    shapeDirty_ = true;
    if (world_) world_->addBody(this);
}

bool Rigidbody::rebuildShape() {
    ensureBody();
    colliders_.clear();
    collectColliders(gameObject(), *this, colliders_, true);
    auto fresh = std::make_unique<btCompoundShape>(true, int(colliders_.size()));
    glm::vec3 rootPos = transform().position();
    glm::quat rootInv = glm::inverse(transform().rotation());
    std::vector<Collider*> kept;
    float friction = 0.0f, bounce = 0.0f;
    for (auto* c : colliders_) {
        btCollisionShape* s = c->rebuildShape();
        // A collider that yields no shape is left out of both the compound and kept, so child i
        // stays kept[i]. If the second of A, B, C yields none, child 1 is C.
        if (!s) continue;
        const Transform& t = c->transform();
        glm::vec3 centre = t.rotation() * (c->center() * t.lossyScale());
        // Into the body's frame, measured from the centre of mass: with centerOfMass_ at (0, -0.5,
        // 0), a collider at the root sits at (0, 0.5, 0). Scale is already in centre, as the frame
        // itself has none.
        glm::vec3 localPos = rootInv * (t.position() + centre - rootPos) - centerOfMass_;
        glm::quat localRot = rootInv * t.rotation();
        fresh->addChildShape(bt::transform(localPos, localRot), s);
        kept.push_back(c);
        friction += c->material.friction;
        // Friction is averaged and the highest bounciness wins: frictions 0.2 and 0.6 give 0.4.
        bounce = std::max(bounce, c->material.bounciness);
    }
    colliders_ = kept;
    hasShape_ = !kept.empty();
    if (!hasShape_) {
        // A body without colliders still falls; it just touches nothing.
        if (!placeholder_) placeholder_ = std::make_unique<btSphereShape>(0.05f);
        fresh->addChildShape(btTransform::getIdentity(), placeholder_.get());
    }
    // The body must point to the new compound before the next line frees the old one.
    body_->setCollisionShape(fresh.get());
    compound_ = std::move(fresh);
    if (hasShape_) {
        body_->setFriction(friction / float(kept.size()));
        body_->setRestitution(bounce);
    }
    shapeDirty_ = false;
    // Needs the new compound_ and hasShape_, from which the inertia is worked out.
    applyMassProps();
    applyFlags();
    return hasShape_;
}

Collider* Rigidbody::colliderAt(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    // An index that names no child, such as the -1 a ray reports for a shape outside a compound,
    // falls back to the first collider.
    if (childIndex < 0 || childIndex >= int(colliders_.size())) return colliders_.front();
    return colliders_[size_t(childIndex)];
}

void Rigidbody::applyMassProps() {
    if (!body_) return;
    // Bullet reads zero mass as immovable, which suits a kinematic body; the floor keeps a dynamic
    // one from becoming so.
    float m = kinematic_ ? 0.0f : std::max(1e-4f, mass_);
    btVector3 inertia(0, 0, 0);
    // With no colliders the inertia stays zero, which Bullet takes as a body that torque cannot
    // turn.
    if (m > 0.0f && hasShape_) compound_->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
    // The world hands its gravity to every body it adds, unless told not to.
    body_->setFlags(useGravity_ ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Must follow setMassProps(), since Bullet turns this acceleration into a force with the mass
    // it holds. Before a world is known, 9.81 downwards stands in.
    if (!kinematic_) body_->setGravity(useGravity_ ? (world_ ? world_->bulletWorld()->getGravity() : btVector3(0, -9.81f, 0))
                                                   : btVector3(0, 0, 0));
}

void Rigidbody::applyFlags() {
    if (!body_) return;
    // Clears both bits first, so a state that has ended does not linger; the other flags are kept.
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!hasShape_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);
    // The setters limit drag from below, and the upper limit comes here: a drag of 3 is stored as
    // 3 but acts as 1.
    body_->setDamping(std::clamp(drag_, 0.0f, 1.0f), std::clamp(angularDrag_, 0.0f, 1.0f));
    // Forced, because Bullet's plain setter will not leave DISABLE_DEACTIVATION. A body in some
    // other state, asleep for instance, is left in it.
    if (kinematic_ || neverSleep_)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else if (body_->getActivationState() == DISABLE_DEACTIVATION)
        body_->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::setMass(float kg) {
    mass_ = std::max(1e-4f, kg);
    applyMassProps();
    wakeUp();
}

void Rigidbody::setKinematic(bool k) {
    if (kinematic_ == k) return;
    kinematic_ = k;
    applyMassProps();
    applyFlags();
    if (world_) world_->addBody(this); // re-adds with the matching filter
    markShapeDirty();
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    applyMassProps();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    applyFlags();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    applyFlags();
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    // The children's places are measured from the centre of mass, so the compound has to be made
    // again.
    markShapeDirty();
}

void Rigidbody::setNeverSleep(bool n) {
    neverSleep_ = n;
    applyFlags();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? bt::toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Creates the body if there is none yet, so a velocity set early is not lost.
    ensureBody()->setLinearVelocity(bt::toBt(v));
    wakeUp();
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? bt::toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    ensureBody()->setAngularVelocity(bt::toBt(w));
    wakeUp();
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass_; }

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& p) const {
    if (!body_) return glm::vec3(0.0f);
    // Bullet adds the spin's share for the offset from the centre of mass, in world axes: spin (0,
    // 2, 0) at (3, 0, 0) adds (0, 0, -6).
    return bt::toGlm(body_->getVelocityInLocalPoint(bt::toBt(p - worldCenterOfMass())));
}

// At the centre of mass the lever is nought: the same push as at that point, without working it out twice.
void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) { applyForceAt(f, glm::vec3(0.0f), mode); }

void Rigidbody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    applyForceAt(f, p - worldCenterOfMass(), mode);
}

void Rigidbody::applyForceAt(const glm::vec3& f, const glm::vec3& lever, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* b = ensureBody();
    btVector3 rel = bt::toBt(lever);
    // Forces gather until the step, while impulses change the velocity at once. Multiplying by
    // mass_ cancels Bullet's division: a VelocityChange of 3 on 2 kg is an impulse of 6, which
    // adds 3.
    switch (mode) {
    case ForceMode::Force: b->applyForce(bt::toBt(f), rel); break;
    case ForceMode::Acceleration: b->applyForce(bt::toBt(f * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(bt::toBt(f), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(bt::toBt(f * mass_), rel); break;
    }
    wakeUp();
}

void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) {
    if (kinematic_) return;
    btRigidBody* b = ensureBody();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(bt::toBt(mode == ForceMode::Acceleration ? t * mass_ : t));
    else
        b->applyTorqueImpulse(bt::toBt(mode == ForceMode::VelocityChange ? t * mass_ : t));
    wakeUp();
}

void Rigidbody::wakeUp() {
    // A body that may not sleep keeps that state, as activate() does not override it.
    if (body_ && !kinematic_) body_->activate(true);
}

// A body that has merely asked to sleep still counts as awake.
bool Rigidbody::isSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

bool Rigidbody::pullTransform() {
    if (!body_) return false;
    glm::vec3 p = transform().position();
    glm::quat r = transform().rotation();
    // Compared exactly with what pushTransform() saved, so the world's own writes do not count as
    // moves.
    if (p == lastPosition_ && r == lastRotation_) return false;
    btTransform xf = bt::transform(p + r * centerOfMass_, r);
    body_->setWorldTransform(xf);
    // Set along with the world transform, or Bullet would interpolate from the old place.
    body_->setInterpolationWorldTransform(xf);
    lastPosition_ = p;
    lastRotation_ = r;
    wakeUp();
    return true;
}

void Rigidbody::pushTransform() {
    if (!body_) return;
    const btTransform& xf = body_->getWorldTransform();
    glm::quat r = glm::normalize(bt::toGlm(xf.getRotation()));
    // Undoes the shift made in pullTransform(): a body at height 1.5 with centerOfMass_.y = -0.5
    // and no turn puts the object at 2.
    glm::vec3 p = bt::toGlm(xf.getOrigin()) - r * centerOfMass_;
    transform().setPosition(p);
    transform().setRotation(r);
    // Read back, not copied from p and r: rounding inside the transform could otherwise look like
    // a move to pullTransform().
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void Rigidbody::onEnable() {
    world_ = &PhysicsWorld::of(scene());
    // NaN equals nothing, itself included, so the next pullTransform() takes the object's pose
    // even if it has not moved.
    lastPosition_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    shapeDirty_ = true;
    world_->addBody(this);
}

void Rigidbody::onDisable() {
    // body_ is kept, so enabling again reuses it.
    if (world_) world_->removeBody(this);
}

void Rigidbody::onDestroy() {
    if (world_) world_->removeBody(this);
    // Later setters then leave the world alone.
    world_ = nullptr;
}

} // namespace engine
