/*
 * Decides for Bullet's broadphase whether two proxies may form a pair: first by group and mask
 * bits, then by the engine's layer matrix, then by the rule for triggers under a body.
 */
#include "engine/physics/LayerFilter.hpp"

#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/Physics.hpp"

#include <utility>

namespace engine::bt {

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Without a client object there is no layer to look up, so the bits alone decide.
    if (!a || !b) return true;
    if (!Physics::layersCollide(layerOf(a), layerOf(b))) return false;
    // Either side can be the trigger, so both orders are tried.
    for (auto [t, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!isTriggerObject(t)) continue;
        Rigidbody* rider = colliderOf(t)->attachedRigidbody();
        if (rider && bodyOf(other) == rider) return false;
    }
    return true;
}

} // namespace engine::bt
