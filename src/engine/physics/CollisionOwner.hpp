#pragma once
// Which engine object a Bullet collision object stands for; physics internals only.
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::bt {

// The user index a collision object carries: a rigid body's or a lone collider's own object.
constexpr int kRigidbodyTag = 1;
constexpr int kColliderTag = 2;

inline Rigidbody* bodyOf(const btCollisionObject* o) {
    return o->getUserIndex() == kRigidbodyTag ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}
inline Collider* colliderOf(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

inline bool isTriggerObject(const btCollisionObject* o) { return colliderOf(o) && colliderOf(o)->isTrigger(); }

inline int layerOf(const btCollisionObject* o) {
    if (auto* rb = bodyOf(o)) return rb->gameObject().layer;
    if (auto* c = colliderOf(o)) return c->gameObject().layer;
    return 0;
}

// The body (with the collider of compound child `childIndex`) or the lone collider behind an object;
// `key` names the side of a touching pair.
struct CollisionOwner {
    Rigidbody* rb = nullptr;
    Collider* collider = nullptr;
    const void* key = nullptr;
};

inline CollisionOwner ownerOf(const btCollisionObject* o, int childIndex) {
    CollisionOwner s;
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

} // namespace engine::bt
