// The physics world and its bodies and static colliders: adding, rebuilding, stepping and syncing them.
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/DynamicsWorld.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

namespace engine {

namespace {
// The world whose step is running; Bullet's contact-started callback is global.
PhysicsWorld* steppingWorld = nullptr;

void onContactStarted(btPersistentManifold* const& manifold) {
    // The pointer is null unless a fixedStep is inside Bullet, and a contact started at another
    // time is not recorded.
    if (steppingWorld) steppingWorld->contactStarted(manifold);
}
} // namespace

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {
    world_ = std::make_unique<bt::DynamicsWorld>(&impl_->dispatcher, &impl_->broadphase, &impl_->solver, &impl_->config);
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only what is awake moves by itself: the static world and sleeping bodies keep their boxes, and
    // one moved from code is updated where it is moved (syncBeforeStep; a body moved from code wakes).
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(&impl_->filter);
    // Bullet fills a ghost object's own list of overlaps through this callback.
    impl_->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&impl_->ghostCallback);
    gContactStartedCallback = onContactStarted;
}

// Objects are taken from the back, because each removal shrinks the array being walked.
PhysicsWorld::~PhysicsWorld() {
    // Components are gone or disabled by now; take what is left out before Bullet is torn down.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return bt::toGlm(world_->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    world_->setGravity(bt::toBt(g));
    // Bullet's world call also overwrites the gravity of awake bodies, so each body is given its
    // own again, zero if it opts out. Waking them lets sleeping bodies react to the change.
    for (auto* rb : bodies_) {
        rb->ensureBody()->setGravity(rb->useGravity() ? bt::toBt(g) : btVector3(0, 0, 0));
        rb->wakeUp();
    }
}

int PhysicsWorld::bodyCount() const { return int(bodies_.size()); }

// Only queues the body; it enters Bullet at the next flush. Both lists refuse duplicates, so a
// second call for a known body just schedules another rebuild.
void PhysicsWorld::addBody(Rigidbody* rb) {
    if (!rb->live()) return;
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end()) dirtyBodies_.push_back(rb);
}

// Takes effect at once, unlike addBody. The raw pointer leaves both lists, and dropping the pairs
// queues an exit for whatever the body was touching.
void PhysicsWorld::removeBody(Rigidbody* rb) {
    std::erase(dirtyBodies_, rb);
    auto it = std::find(bodies_.begin(), bodies_.end(), rb);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    btRigidBody* b = rb->ensureBody();
    if (b->isInWorld()) world_->removeRigidBody(b);
    dropPairsOf(rb);
}

void PhysicsWorld::addCollider(Collider* c) {
    if (std::find(pendingColliders_.begin(), pendingColliders_.end(), c) == pendingColliders_.end())
        pendingColliders_.push_back(c);
}

void PhysicsWorld::removeCollider(Collider* c) {
    std::erase(pendingColliders_, c);
    detachStatic(c);
    // A solid collider inside a body's compound has no object of its own to take out, so the body
    // holding it is marked for a new shape instead.
    for (auto* rb : bodies_) {
        auto& cs = rb->colliders();
        if (std::find(cs.begin(), cs.end(), c) != cs.end()) rb->markShapeDirty();
    }
}

void PhysicsWorld::attachStatic(Collider* c) {
    // rebuildShape frees the old shape, so the object still using it has to leave the world first.
    detachStatic(c);
    btCollisionShape* shape = c->rebuildShape();
    // With nothing to collide the collider stays out of statics_ until it is added again.
    if (!shape) return;
    std::unique_ptr<btCollisionObject> obj;
    if (c->isTrigger()) {
        obj = std::make_unique<btGhostObject>();
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both sides sleep; a trigger kept awake goes on being tested
        // against a resting body.
        obj->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        obj = std::make_unique<btCollisionObject>();
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // Asleep like Bullet's own static bodies, so a prop at rest on the ground is not tested
        // against it every step (a pair is skipped only when both sides sleep).
        obj->setActivationState(ISLAND_SLEEPING);
        obj->setFriction(c->material.friction);
        obj->setRestitution(c->material.bounciness);
    }
    obj->setCollisionShape(shape);
    obj->setUserPointer(c);
    obj->setUserIndex(bt::kColliderTag);
    const Transform& t = c->transform();
    // The centre is scaled, then rotated, then added to the position: at scale 2 and without
    // rotation, a centre of (0, 1, 0) lies 2 above the object. syncBeforeStep has to use the same
    // formula, or it would see every collider as moved.
    obj->setWorldTransform(bt::transform(t.position() + t.rotation() * (c->center() * t.lossyScale()), t.rotation()));
    // Both masks leave out StaticFilter, so solid statics pair neither with each other nor with
    // triggers. The separate SensorTrigger group lets a trigger meet kinematic bodies, whose mask
    // shuts out the static and kinematic groups.
    if (c->isTrigger())
        world_->addCollisionObject(obj.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
        world_->addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // The raw pointer has to be noted before obj is moved into the collider.
    if (!c->isTrigger()) solidStatics_.push_back(obj.get());
    c->setOwnObject(std::move(obj));
    statics_.push_back(c);
}

void PhysicsWorld::detachStatic(Collider* c) {
    auto it = std::find(statics_.begin(), statics_.end(), c);
    // Membership in statics_ is the gate, so a call for a collider that was never attached does
    // nothing.
    if (it == statics_.end()) return;
    statics_.erase(it);
    // The object must be out of solidStatics_ and the world before setOwnObject(nullptr) destroys
    // it.
    std::erase(solidStatics_, c->ownObject());
    if (auto* o = c->ownObject()) world_->removeCollisionObject(o);
    c->setOwnObject(nullptr);
    dropPairsOf(c);
}

// Colliders go first because they may mark bodies dirty, and those are then rebuilt in the same
// flush. Each list is moved out before it is walked, so entries added meanwhile do not disturb the
// loop.
void PhysicsWorld::flushPending() {
    if (!pendingColliders_.empty()) {
        auto pending = std::move(pendingColliders_);
        pendingColliders_.clear();
        for (auto* c : pending) {
            if (!c->live()) continue;
            Rigidbody* rb = c->attachedRigidbody();
            // A solid collider under a body becomes part of that body's shape; a trigger keeps an
            // object of its own even there.
            if (rb && !c->isTrigger())
                rb->markShapeDirty();
            else
                attachStatic(c);
        }
    }
    // Bodies queued while one batch is handled land in the emptied list and get another round.
    while (!dirtyBodies_.empty()) {
        auto dirty = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (auto* rb : dirty) {
            btRigidBody* b = rb->ensureBody();
            // The body is out of the world while its shape changes, and adding it again also gives
            // it the filter group for its present kind, kinematic or not.
            if (b->isInWorld()) world_->removeRigidBody(b);
            if (!rb->live()) continue;
            rb->rebuildShape();
            rb->pullTransform();
            if (rb->isKinematic())
                world_->addRigidBody(b, btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
            else
                world_->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            b->activate(true);
        }
    }
}

void PhysicsWorld::syncBeforeStep() {
    // Flushing first means the loops below see the colliders and bodies that are really in the
    // world.
    flush();
    for (auto* rb : bodies_)
        if (!rb->isKinematic()) rb->pullTransform();
    for (auto* c : statics_) {
        btCollisionObject* o = c->ownObject();
        if (!o) continue;
        const Transform& t = c->transform();
        btTransform xf = bt::transform(t.position() + t.rotation() * (c->center() * t.lossyScale()), t.rotation());
        // The comparison is exact, so a collider that stays put costs no box update, while a moved
        // one gets the update the broadphase needs to find it at its new place.
        if (!(xf == o->getWorldTransform())) {
            o->setWorldTransform(xf);
            world_->updateSingleAabb(o);
        }
    }
}

// Only awake, non-kinematic bodies write their pose back; a sleeping one has not been moved by the
// step.
void PhysicsWorld::syncAfterStep() {
    for (auto* rb : bodies_) {
        btRigidBody* b = rb->ensureBody();
        if (!rb->isKinematic() && b->isActive()) rb->pushTransform();
    }
}

// The order matters: code-side moves go in, the step runs, poses come back, and only then are
// contacts gathered and handed out, so handlers see the transforms after the step. A dt of zero or
// less does nothing, and pending changes wait.
void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0.0f) return;
    syncBeforeStep();
    // gatherContacts sets the flag again for pairs still in contact; an entered pair left at false
    // gets its exit.
    for (auto& [_, p] : impl_->pairs) p.touching = false;
    steppingWorld = this;
    // Zero substeps makes Bullet advance by exactly dt in one go instead of saving up time for
    // fixed substeps.
    world_->stepSimulation(dt, 0, dt);
    steppingWorld = nullptr;
    ++steps_;
    syncAfterStep();
    gatherContacts();
    dispatch();
}

void PhysicsWorld::staticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    // Colliders added since the last step are still pending and would be missing without this.
    flush();
    for (auto* c : statics_)
        if (!c->isTrigger() && c->live()) c->appendWorldTriangles(vertices, indices);
}

} // namespace engine
