#pragma once
// What the world keeps besides its bodies: Bullet's parts and the touching pairs with their events;
// physics internals only, shared by the world, its contacts and its rays.
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/LayerFilter.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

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
    bool keepsContacts = false; // this step's points were copied: it enters, or a side hears its stays
    glm::vec3 startVelocity{0.0f}; // b minus a, before the solver
    glm::vec3 startVelocityA{0.0f}, startVelocityB{0.0f}; // each body's own, before the solver
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    uint64_t serial = 0; // when the pair first touched: the order events go out in
    std::vector<ContactPoint> contactsA; // as seen by a
};

struct PhysicsWorld::Impl {
    // Bullet's default pools take 4096 manifolds and as many pair algorithms, about 4 MB written up front;
    // the busiest arena keeps under a hundred manifolds. Past a pool Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bt::LayerFilter filter;
    btGhostPairCallback ghostCallback;

    struct KeyHash {
        size_t operator()(const std::pair<const void*, const void*>& k) const {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, Pair, KeyHash> pairs;
    uint64_t nextSerial = 0;
    // The pair of `key`, numbered when new: the map's order follows addresses, which differ run to run.
    Pair& pairOf(const std::pair<const void*, const void*>& key) {
        auto [it, added] = pairs.try_emplace(key);
        if (added) it->second.serial = ++nextSerial;
        return it->second;
    }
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

} // namespace engine
