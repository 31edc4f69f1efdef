#pragma once
#include "engine/core/SceneSystem.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/RaycastHit.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btBroadphaseProxy;
class btPersistentManifold;

namespace engine {

class Collider;
class Rigidbody;
class Scene;

// The physics of one scene (Bullet), stepped at the fixed step, which the time scale stretches. After each
// step it reports contacts: onCollisionEnter/Stay/Exit and onTriggerEnter/Stay/Exit reach every component of
// both objects, disabled ones included (a wreck whose scripts are off still takes its dents).
class PhysicsWorld : public SceneSystem {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    static PhysicsWorld& of(Scene& scene);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    // Closest hit along a ray; triggers are skipped unless asked for, and so is the `ignore` body.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, const Rigidbody* ignore = nullptr, bool hitTriggers = false);
    // Several rays from one point (an AI's probe fan) in one walk of the tree: each ray's hit is the one
    // raycast would give it. Returns a bit per ray that hit (up to 32 rays), its hit in `hits`.
    uint32_t raycastFan(const glm::vec3& origin, std::span<const glm::vec3> directions, float maxDistance,
                        std::span<RaycastHit> hits, uint32_t layerMask = kAllLayers, const Rigidbody* ignore = nullptr,
                        bool hitTriggers = false);
    // The same against colliders without a body only (ground, walls, fixed obstacles): moving bodies are
    // never looked at, so wheel and obstacle rays stay cheap however many trucks drive.
    bool raycastStatic(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                       uint32_t layerMask = kAllLayers);
    // Triangles of every static, non-trigger collider in world space (the ground and walls of a level).
    void staticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices);
    long stepCount() const { return steps_; }
    int bodyCount() const;

    void fixedStep(float dt) override;

    // Physics internals.
    btDiscreteDynamicsWorld* bulletWorld() { return world_.get(); }
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    // Applies pending shape rebuilds; called before every step and query (four wheel rays a truck and
    // step), so the nothing-to-do case stays in line.
    void flush() {
        if (!pendingColliders_.empty() || !dirtyBodies_.empty()) flushPending();
    }
    // Called by the contact-started callback while the solver has not yet run.
    void contactStarted(btPersistentManifold* manifold);

private:
    struct Side;
    struct Pair;
    struct Impl;
    void flushPending();
    void syncBeforeStep();
    void syncAfterStep();
    void gatherContacts();
    void dispatch();
    void dropPairsOf(const void* key);
    void attachStatic(Collider* c);
    void detachStatic(Collider* c);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> statics_;
    std::vector<const btCollisionObject*> solidStatics_; // statics_ but triggers, in the same order: the ground
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<const btBroadphaseProxy*> rayCandidates_;
    long steps_ = 0;
};

} // namespace engine
