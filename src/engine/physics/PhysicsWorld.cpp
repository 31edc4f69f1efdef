#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace engine {

namespace {
constexpr int kRigidbodyTag = 1;
constexpr int kColliderTag = 2;

// The world whose step is running; Bullet's contact-started callback is global.
PhysicsWorld* steppingWorld = nullptr;

void onContactStarted(btPersistentManifold* const& manifold) {
    if (steppingWorld) steppingWorld->contactStarted(manifold);
}

Rigidbody* bodyOf(const btCollisionObject* o) {
    return o->getUserIndex() == kRigidbodyTag ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}
Collider* colliderOf(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

bool isTriggerObject(const btCollisionObject* o) { return colliderOf(o) && colliderOf(o)->isTrigger(); }

int layerOf(const btCollisionObject* o) {
    if (auto* rb = bodyOf(o)) return rb->gameObject().layer;
    if (auto* c = colliderOf(o)) return c->gameObject().layer;
    return 0;
}

// Layers, and a trigger never overlapping the body it rides on.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        if (!Physics::layersCollide(layerOf(a), layerOf(b))) return false;
        for (auto [t, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (!isTriggerObject(t)) continue;
            Rigidbody* rider = colliderOf(t)->attachedRigidbody();
            if (rider && bodyOf(other) == rider) return false;
        }
        return true;
    }
};

// The closest hit of one ray. Boxes and spheres (most of a level, and every truck body) are tested
// exactly in their own frame; other shapes go through Bullet's general ray test.
class RayQuery : public btBroadphaseRayCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask, const Rigidbody* ignore, bool triggers)
        : from_(from), to_(to), mask_(mask), ignore_(ignore), triggers_(triggers) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o || !((mask_ >> layerOf(o)) & 1u)) return true;
        if (!triggers_ && isTriggerObject(o)) return true;
        if (ignore_ && bodyOf(o) == ignore_) return true;
        testShape(o, o->getCollisionShape(), o->getWorldTransform(), -1);
        return true;
    }

    bool hasHit() const { return object != nullptr; }
    // The share of the ray still worth testing (up to the closest hit so far).
    btScalar reach() const { return fraction; }
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;

private:
    void take(const btCollisionObject* o, btScalar f, const btVector3& n, int childIndex) {
        if (f >= fraction) return;
        fraction = f;
        normal = n;
        object = o;
        child = childIndex;
    }

    void testShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf, int childIndex) {
        switch (shape->getShapeType()) {
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                testShape(o, compound->getChildShape(i), xf * compound->getChildTransform(i), i);
            break;
        }
        case BOX_SHAPE_PROXYTYPE: testBox(o, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), xf, childIndex); break;
        case SPHERE_SHAPE_PROXYTYPE: testSphere(o, static_cast<const btSphereShape*>(shape)->getRadius(), xf, childIndex); break;
        default: {
            btCollisionWorld::ClosestRayResultCallback cb(from_, to_);
            cb.m_closestHitFraction = fraction;
            btTransform a, b;
            a.setIdentity();
            b.setIdentity();
            a.setOrigin(from_);
            b.setOrigin(to_);
            btCollisionObjectWrapper wrap(nullptr, shape, o, xf, -1, childIndex);
            btCollisionWorld::rayTestSingleInternal(a, b, &wrap, cb);
            if (cb.hasHit()) take(o, cb.m_closestHitFraction, cb.m_hitNormalWorld, childIndex);
        }
        }
    }

    // Slab test in the box's frame; a ray that starts inside does not see the box.
    void testBox(const btCollisionObject* o, const btVector3& half, const btTransform& xf, int childIndex) {
        btTransform inv = xf.inverse();
        btVector3 p = inv * from_, d = inv.getBasis() * (to_ - from_);
        btScalar tmin = 0, tmax = fraction;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            if (btFabs(d[i]) < btScalar(1e-9)) {
                if (p[i] < -half[i] || p[i] > half[i]) return;
                continue;
            }
            btScalar inv_d = btScalar(1) / d[i];
            btScalar t1 = (-half[i] - p[i]) * inv_d, t2 = (half[i] - p[i]) * inv_d;
            btScalar s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                side = s;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return;
        }
        if (axis < 0) return;
        btVector3 n(0, 0, 0);
        n[axis] = side;
        take(o, tmin, xf.getBasis() * n, childIndex);
    }

    void testSphere(const btCollisionObject* o, btScalar r, const btTransform& xf, int childIndex) {
        btVector3 d = to_ - from_, m = from_ - xf.getOrigin();
        btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
        if (c <= 0 || a <= 0) return; // starts inside
        btScalar disc = b * b - a * c;
        if (disc < 0) return;
        btScalar t = (-b - btSqrt(disc)) / a;
        if (t < 0 || t >= fraction) return;
        take(o, t, (m + d * t).normalized(), childIndex);
    }

    btVector3 from_, to_;
    uint32_t mask_;
    const Rigidbody* ignore_;
    bool triggers_;
};
} // namespace

// One side of a touching pair: a rigid body (all its colliders) or a lone collider.
struct PhysicsWorld::Side {
    Rigidbody* rb = nullptr;
    Collider* collider = nullptr;
    const void* key = nullptr;
    bool trigger = false;

    GameObject* object() const { return rb ? &rb->gameObject() : (collider ? &collider->gameObject() : nullptr); }
    glm::vec3 velocity() const { return rb ? rb->velocity() : glm::vec3(0.0f); }
};

struct PhysicsWorld::Pair {
    Side a, b;
    bool trigger = false;
    bool touching = false;   // seen in the latest step
    bool entered = false;    // enter already reported
    bool dead = false;       // one side left the world during dispatch
    bool hasStartVelocity = false;
    glm::vec3 startVelocity{0.0f}; // b minus a, before the solver
    glm::vec3 startVelocityA{0.0f}, startVelocityB{0.0f}; // each body's own, before the solver
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    std::vector<ContactPoint> contactsA; // as seen by a
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerFilter filter;
    btGhostPairCallback ghostCallback;

    struct KeyHash {
        size_t operator()(const std::pair<const void*, const void*>& k) const {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, Pair, KeyHash> pairs;
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Pair* pair;
        Kind kind;
    };
    std::vector<Event> events;
    std::vector<Pair> pendingExits; // pairs whose other side left the world
    bool dispatching = false;
    Collision scratch;
    std::vector<Component*> receivers;
};

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&impl_->dispatcher, &impl_->broadphase, &impl_->solver, &impl_->config);
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&impl_->ghostCallback);
    gContactStartedCallback = onContactStarted;
}

PhysicsWorld::~PhysicsWorld() {
    // Components are gone or disabled by now; take what is left out before Bullet is torn down.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return bt::toGlm(world_->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    world_->setGravity(bt::toBt(g));
    for (auto* rb : bodies_) {
        rb->ensureBody()->setGravity(rb->useGravity() ? bt::toBt(g) : btVector3(0, 0, 0));
        rb->wakeUp();
    }
}

int PhysicsWorld::bodyCount() const { return int(bodies_.size()); }

void PhysicsWorld::addBody(Rigidbody* rb) {
    if (!rb->live()) return;
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), rb) == dirtyBodies_.end()) dirtyBodies_.push_back(rb);
}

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
    for (auto* rb : bodies_) {
        auto& cs = rb->colliders();
        if (std::find(cs.begin(), cs.end(), c) != cs.end()) rb->markShapeDirty();
    }
}

void PhysicsWorld::attachStatic(Collider* c) {
    detachStatic(c);
    btCollisionShape* shape = c->rebuildShape();
    if (!shape) return;
    std::unique_ptr<btCollisionObject> obj;
    if (c->isTrigger()) {
        obj = std::make_unique<btGhostObject>();
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        obj->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        obj = std::make_unique<btCollisionObject>();
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        obj->setFriction(c->material.friction);
        obj->setRestitution(c->material.bounciness);
    }
    obj->setCollisionShape(shape);
    obj->setUserPointer(c);
    obj->setUserIndex(kColliderTag);
    const Transform& t = c->transform();
    obj->setWorldTransform(bt::transform(t.position() + t.rotation() * (c->center() * t.lossyScale()), t.rotation()));
    if (c->isTrigger())
        world_->addCollisionObject(obj.get(), btBroadphaseProxy::SensorTrigger,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
        world_->addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    c->setOwnObject(std::move(obj));
    statics_.push_back(c);
}

void PhysicsWorld::detachStatic(Collider* c) {
    auto it = std::find(statics_.begin(), statics_.end(), c);
    if (it == statics_.end()) return;
    statics_.erase(it);
    if (auto* o = c->ownObject()) world_->removeCollisionObject(o);
    c->setOwnObject(nullptr);
    dropPairsOf(c);
}

void PhysicsWorld::flush() {
    if (!pendingColliders_.empty()) {
        auto pending = std::move(pendingColliders_);
        pendingColliders_.clear();
        for (auto* c : pending) {
            if (!c->live()) continue;
            Rigidbody* rb = c->attachedRigidbody();
            if (rb && !c->isTrigger())
                rb->markShapeDirty();
            else
                attachStatic(c);
        }
    }
    while (!dirtyBodies_.empty()) {
        auto dirty = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (auto* rb : dirty) {
            btRigidBody* b = rb->ensureBody();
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
    flush();
    for (auto* rb : bodies_)
        if (!rb->isKinematic()) rb->pullTransform();
    for (auto* c : statics_) {
        btCollisionObject* o = c->ownObject();
        if (!o) continue;
        const Transform& t = c->transform();
        btTransform xf = bt::transform(t.position() + t.rotation() * (c->center() * t.lossyScale()), t.rotation());
        if (!(xf == o->getWorldTransform())) {
            o->setWorldTransform(xf);
            world_->updateSingleAabb(o);
        }
    }
}

void PhysicsWorld::syncAfterStep() {
    for (auto* rb : bodies_) {
        btRigidBody* b = rb->ensureBody();
        if (!rb->isKinematic() && b->isActive()) rb->pushTransform();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0.0f) return;
    syncBeforeStep();
    for (auto& [_, p] : impl_->pairs) p.touching = false;
    steppingWorld = this;
    world_->stepSimulation(dt, 0, dt);
    steppingWorld = nullptr;
    ++steps_;
    syncAfterStep();
    gatherContacts();
    dispatch();
}

namespace {
struct ResolvedSide {
    Rigidbody* rb = nullptr;
    Collider* collider = nullptr;
    const void* key = nullptr;
};
ResolvedSide resolve(const btCollisionObject* o, int childIndex) {
    ResolvedSide s;
    if (auto* rb = bodyOf(o)) {
        s.rb = rb;
        s.collider = rb->colliderAt(childIndex);
        s.key = rb;
    } else if (auto* c = colliderOf(o)) {
        s.collider = c;
        s.rb = c->isTrigger() ? c->attachedRigidbody() : nullptr;
        s.key = c;
    }
    return s;
}
} // namespace

void PhysicsWorld::contactStarted(btPersistentManifold* m) {
    auto s0 = resolve(m->getBody0(), -1);
    auto s1 = resolve(m->getBody1(), -1);
    if (!s0.key || !s1.key) return;
    bool swap = s1.key < s0.key;
    auto key = swap ? std::pair{s1.key, s0.key} : std::pair{s0.key, s1.key};
    auto it = impl_->pairs.find(key);
    if (it != impl_->pairs.end() && (it->second.entered || it->second.hasStartVelocity)) return;
    glm::vec3 v0 = s0.rb && !isTriggerObject(m->getBody0()) ? s0.rb->velocity() : glm::vec3(0.0f);
    glm::vec3 v1 = s1.rb && !isTriggerObject(m->getBody1()) ? s1.rb->velocity() : glm::vec3(0.0f);
    Pair& p = impl_->pairs[key];
    p.hasStartVelocity = true;
    p.startVelocity = swap ? v0 - v1 : v1 - v0;
    p.startVelocityA = swap ? v1 : v0;
    p.startVelocityB = swap ? v0 : v1;
}

void PhysicsWorld::gatherContacts() {
    auto& pairs = impl_->pairs;
    for (auto& [_, p] : pairs) p.contactsA.clear();
    int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        auto s0 = resolve(m->getBody0(), first.m_index0);
        auto s1 = resolve(m->getBody1(), first.m_index1);
        if (!s0.key || !s1.key || s0.key == s1.key) continue;
        bool swap = s1.key < s0.key;
        auto key = swap ? std::pair{s1.key, s0.key} : std::pair{s0.key, s1.key};
        Pair& p = pairs[key];
        const ResolvedSide& a = swap ? s1 : s0;
        const ResolvedSide& b = swap ? s0 : s1;
        if (!p.touching) {
            p.a = {a.rb, a.collider, a.key, isTriggerObject(swap ? m->getBody1() : m->getBody0())};
            p.b = {b.rb, b.collider, b.key, isTriggerObject(swap ? m->getBody0() : m->getBody1())};
            p.trigger = p.a.trigger || p.b.trigger;
            p.colliderA = a.collider;
            p.colliderB = b.collider;
        }
        p.touching = true;
        if (p.trigger) continue;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ContactPoint cp;
            // Body 0's normal on B points from B towards body 0.
            glm::vec3 n0 = bt::toGlm(pt.m_normalWorldOnB);
            if (!swap) {
                cp.point = bt::toGlm(pt.m_positionWorldOnA);
                cp.normal = n0;
                cp.thisCollider = resolve(m->getBody0(), pt.m_index0).collider;
                cp.otherCollider = resolve(m->getBody1(), pt.m_index1).collider;
            } else {
                cp.point = bt::toGlm(pt.m_positionWorldOnB);
                cp.normal = -n0;
                cp.thisCollider = resolve(m->getBody1(), pt.m_index1).collider;
                cp.otherCollider = resolve(m->getBody0(), pt.m_index0).collider;
            }
            cp.separation = float(pt.getDistance());
            p.contactsA.push_back(cp);
        }
    }
    impl_->events.clear();
    for (auto& [_, p] : pairs) {
        if (p.touching && !p.entered)
            impl_->events.push_back({&p, Impl::Kind::Enter});
        else if (p.touching)
            impl_->events.push_back({&p, Impl::Kind::Stay});
        else if (p.entered)
            impl_->events.push_back({&p, Impl::Kind::Exit});
        else
            p.dead = true; // started and separated within one step without a contact point left
    }
}

namespace {
void collectReceivers(const GameObject* primary, const GameObject* secondary, std::vector<Component*>& out) {
    out.clear();
    if (secondary == primary) secondary = nullptr;
    for (const GameObject* o : {primary, secondary}) {
        if (!alive(o) || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (!c->destroyed() && c->awoken()) out.push_back(c.get());
    }
}

template <class F> void guardedCall(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " on '" + c->gameObject().name + "' failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " on '" + c->gameObject().name + "' failed");
    }
}
} // namespace

void PhysicsWorld::dispatch() {
    impl_->dispatching = true;
    auto& rec = impl_->receivers;
    Collision& col = impl_->scratch;

    auto deliverCollision = [&](Pair& p, bool toA, Impl::Kind kind) {
        const Side& me = toA ? p.a : p.b;
        const Side& other = toA ? p.b : p.a;
        col.gameObject = other.object();
        col.rigidbody = other.rb;
        col.collider = toA ? p.colliderB : p.colliderA;
        if (kind == Impl::Kind::Enter && p.hasStartVelocity) {
            col.relativeVelocity = toA ? p.startVelocity : -p.startVelocity;
            col.ownVelocity = toA ? p.startVelocityA : p.startVelocityB;
            col.otherVelocity = toA ? p.startVelocityB : p.startVelocityA;
        } else {
            col.relativeVelocity = other.velocity() - me.velocity();
            col.ownVelocity = me.velocity();
            col.otherVelocity = other.velocity();
        }
        col.contacts.clear();
        if (kind != Impl::Kind::Exit)
            for (const ContactPoint& c : p.contactsA) {
                ContactPoint cp = c;
                if (!toA) {
                    cp.normal = -c.normal;
                    // The point on b's surface lies one separation along a's normal.
                    cp.point = c.point - c.normal * c.separation;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                col.contacts.push_back(cp);
            }
        collectReceivers(me.object(), nullptr, rec);
        // Handlers never dispatch contacts themselves, so the list stays as it is while they run.
        for (size_t k = 0; k < rec.size(); ++k) {
            Component* c = rec[k];
            if (c->destroyed() || p.dead) continue;
            switch (kind) {
            case Impl::Kind::Enter: guardedCall(c, "onCollisionEnter", [&] { c->onCollisionEnter(col); }); break;
            case Impl::Kind::Stay: guardedCall(c, "onCollisionStay", [&] { c->onCollisionStay(col); }); break;
            case Impl::Kind::Exit: guardedCall(c, "onCollisionExit", [&] { c->onCollisionExit(col); }); break;
            }
        }
    };
    auto deliverTrigger = [&](Pair& p, bool toA, Impl::Kind kind) {
        const Side& me = toA ? p.a : p.b;
        Collider* other = toA ? p.colliderB : p.colliderA;
        if (!other) return;
        const GameObject* own = me.collider ? &me.collider->gameObject() : nullptr;
        collectReceivers(me.object(), me.trigger ? own : nullptr, rec);
        for (size_t k = 0; k < rec.size(); ++k) {
            Component* c = rec[k];
            if (c->destroyed() || p.dead) continue;
            switch (kind) {
            case Impl::Kind::Enter: guardedCall(c, "onTriggerEnter", [&] { c->onTriggerEnter(*other); }); break;
            case Impl::Kind::Stay: guardedCall(c, "onTriggerStay", [&] { c->onTriggerStay(*other); }); break;
            case Impl::Kind::Exit: guardedCall(c, "onTriggerExit", [&] { c->onTriggerExit(*other); }); break;
            }
        }
    };
    auto deliver = [&](Pair& p, Impl::Kind kind, bool toA, bool toB) {
        for (bool a : {true, false}) {
            if (p.dead || !(a ? toA : toB)) continue;
            if (p.trigger)
                deliverTrigger(p, a, kind);
            else
                deliverCollision(p, a, kind);
        }
    };

    // Pairs cut short by a removal: only the side still in the world hears the exit.
    auto exits = std::move(impl_->pendingExits);
    impl_->pendingExits.clear();
    for (auto& p : exits) {
        p.dead = false;
        deliver(p, Impl::Kind::Exit, p.a.key != nullptr, p.b.key != nullptr);
    }

    for (auto& e : impl_->events) {
        Pair& p = *e.pair;
        if (p.dead) continue;
        if (e.kind == Impl::Kind::Enter) p.entered = true;
        deliver(p, e.kind, true, true);
        if (e.kind == Impl::Kind::Exit) p.dead = true;
        p.hasStartVelocity = false;
    }
    impl_->dispatching = false;
    std::erase_if(impl_->pairs, [](auto& kv) { return kv.second.dead; });
}

void PhysicsWorld::dropPairsOf(const void* key) {
    for (auto& [k, p] : impl_->pairs) {
        if (p.dead || (k.first != key && k.second != key)) continue;
        if (p.entered) {
            Pair exit = p;
            if (p.a.key == key) exit.a.key = nullptr;
            if (p.b.key == key) exit.b.key = nullptr;
            impl_->pendingExits.push_back(std::move(exit));
        }
        p.dead = true;
    }
    if (!impl_->dispatching) std::erase_if(impl_->pairs, [](auto& kv) { return kv.second.dead; });
}

namespace {
// The nearest hit a query found, in world terms; false when it found none.
bool takeHit(const RayQuery& q, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, RaycastHit& hit) {
    if (!q.hasHit()) return false;
    hit.point = origin + dir * (float(q.fraction) * maxDistance);
    hit.normal = glm::normalize(bt::toGlm(q.normal));
    hit.distance = float(q.fraction) * maxDistance;
    auto side = resolve(q.object, q.child);
    hit.collider = side.collider;
    hit.rigidbody = side.rb;
    hit.gameObject = side.rb ? &side.rb->gameObject() : (side.collider ? &side.collider->gameObject() : nullptr);
    return true;
}
} // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, const Rigidbody* ignore, bool hitTriggers) {
    flush();
    float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0.0f) return false;
    glm::vec3 dir = direction / len;
    btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * maxDistance);
    RayQuery q(from, to, layerMask, ignore, hitTriggers);
    world_->getBroadphase()->rayTest(from, to, q);
    return takeHit(q, origin, dir, maxDistance, hit);
}

bool PhysicsWorld::raycastStatic(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                                 uint32_t layerMask) {
    flush();
    float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0.0f) return false;
    glm::vec3 dir = direction / len;
    btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * maxDistance);
    RayQuery q(from, to, layerMask, nullptr, false);
    // A handful of statics: their boxes one by one beat walking the tree of every body.
    for (Collider* c : statics_) {
        btCollisionObject* o = c->ownObject();
        btBroadphaseProxy* proxy = o ? o->getBroadphaseHandle() : nullptr;
        if (!proxy || c->isTrigger()) continue;
        btScalar lambda = q.reach();
        btVector3 normal;
        if (!btRayAabb(from, from + (to - from) * lambda, proxy->m_aabbMin, proxy->m_aabbMax, lambda, normal)) continue;
        q.process(proxy);
    }
    return takeHit(q, origin, dir, maxDistance, hit);
}

void PhysicsWorld::staticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    flush();
    for (auto* c : statics_)
        if (!c->isTrigger() && c->live()) c->appendWorldTriangles(vertices, indices);
}

} // namespace engine
