// The world's ray queries: against everything, or against the static world only.
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/RayQuery.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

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

namespace {
struct CollectProxies : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>& out;
    explicit CollectProxies(std::vector<const btBroadphaseProxy*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(proxy);
        return true;
    }
};
} // namespace

uint32_t PhysicsWorld::raycastFan(const glm::vec3& origin, std::span<const glm::vec3> directions, float maxDistance,
                                  std::span<RaycastHit> hits, uint32_t layerMask, const Rigidbody* ignore, bool hitTriggers) {
    flush();
    const size_t rays = std::min({directions.size(), hits.size(), size_t(32)});
    if (rays == 0 || maxDistance <= 0.0f) return 0;
    // Every body whose box meets the box around all the rays, in the order the tree gives them, which
    // is the order a ray's own walk would meet them in: so ties between equally near hits go the same.
    const btVector3 from = bt::toBt(origin);
    btVector3 lo = from, hi = from;
    for (size_t r = 0; r < rays; ++r) {
        const float len = glm::length(directions[r]);
        if (len < 1e-6f) continue;
        const btVector3 to = bt::toBt(origin + directions[r] / len * maxDistance);
        lo.setMin(to);
        hi.setMax(to);
    }
    const btVector3 pad(1e-3f, 1e-3f, 1e-3f);
    rayCandidates_.clear();
    CollectProxies collect(rayCandidates_);
    world_->getBroadphase()->aabbTest(lo - pad, hi + pad, collect);
    // What no ray of the fan would look at (the prober's own body, triggers, other layers) goes at once.
    std::erase_if(rayCandidates_, [&](const btBroadphaseProxy* proxy) {
        return !bt::RayQuery::considers(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, ignore, hitTriggers);
    });
    uint32_t found = 0;
    for (size_t r = 0; r < rays; ++r) {
        const float len = glm::length(directions[r]);
        if (len < 1e-6f) continue;
        const glm::vec3 dir = directions[r] / len;
        const btVector3 to = bt::toBt(origin + dir * maxDistance);
        bt::RayQuery q(from, to, layerMask, ignore, hitTriggers);
        for (const btBroadphaseProxy* proxy : rayCandidates_) {
            // A body the ray misses by its box cannot be hit (the box is padded a little, so a ray that
            // grazes a face is still tested).
            const btVector3 bounds[2] = {proxy->m_aabbMin - pad, proxy->m_aabbMax + pad};
            btScalar tmin;
            if (!btRayAabb2(from, q.m_rayDirectionInverse, q.m_signs, bounds, tmin, 0, q.m_lambda_max)) continue;
            q.test(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        if (takeHit(q, origin, dir, maxDistance, hits[r])) found |= 1u << r;
    }
    return found;
}

bool PhysicsWorld::raycastStatic(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                                 uint32_t layerMask) {
    flush();
    float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0.0f) return false;
    glm::vec3 dir = direction / len;
    btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * maxDistance);
    bt::RayQuery q(bt::RayQuery::Direct{}, from, to, layerMask);
    // A handful of statics: their boxes one by one beat walking the tree of every body. A box clear of
    // the box around the ray cannot be hit: most are (a wheel's ray is short), and that is cheaper to
    // see than the slab test; the margin leaves every near case to that test.
    const btVector3 pad(1e-3f, 1e-3f, 1e-3f);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= pad;
    hi += pad;
    for (const btCollisionObject* o : solidStatics_) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        // A box or a ball is tested exactly at less cost than its bounding box; any other shape is
        // tested against its box first, on the whole ray cut at the closest hit so far (lambda is a
        // share of the segment it is given).
        const int shape = o->getCollisionShape()->getShapeType();
        if (shape != BOX_SHAPE_PROXYTYPE && shape != SPHERE_SHAPE_PROXYTYPE) {
            btScalar lambda = q.reach();
            btVector3 normal;
            if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, lambda, normal)) continue;
        }
        if (q.considers(o)) q.test(o);
    }
    return takeHit(q, origin, dir, maxDistance, hit);
}

} // namespace engine
