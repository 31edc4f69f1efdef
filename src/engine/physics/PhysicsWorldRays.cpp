// The world's ray queries: against everything, or against the static world only.
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/RayQuery.hpp"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {
// The nearest hit a query found, in world terms; false when it found none.
bool takeHit(const bt::RayQuery& q, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, RaycastHit& hit) {
    if (!q.hasHit()) return false;
    hit.point = origin + dir * (float(q.fraction) * maxDistance);
    hit.normal = glm::normalize(bt::toGlm(q.normal));
    hit.distance = float(q.fraction) * maxDistance;
    auto side = bt::ownerOf(q.object, q.child);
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
    bt::RayQuery q(from, to, layerMask, ignore, hitTriggers);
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
    bt::RayQuery q(from, to, layerMask, nullptr, false);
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

} // namespace engine
