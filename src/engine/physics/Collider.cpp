/*
 * Keeps a collider's place in the scene's physics world up to date. Enabling adds it, disabling
 * removes it, and a change of size, centre or trigger flag does both in turn while the collider is
 * live. The world then asks for a new shape through rebuildShape when it attaches the collider as
 * an object of its own.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <btBulletCollisionCommon.h>

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

// The search starts at the collider's own object, and a disabled body is passed over, so an active
// one further up can still claim the collider.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() { PhysicsWorld::of(scene()).addCollider(this); }

void Collider::onDisable() { PhysicsWorld::of(scene()).removeCollider(this); }

void Collider::shapeChanged() {
    if (!live()) return;
    auto& world = PhysicsWorld::of(scene());
    // Removal has to come first: a trigger under a body that turns solid would otherwise leave its
    // own ghost object in the world, as the flush then only marks the body dirty.
    world.removeCollider(this);
    world.addCollider(this);
}

btCollisionShape* Collider::rebuildShape() {
    // The previous shape is freed here, so no object in the world may still use it. The collider
    // keeps ownership of the returned pointer.
    shape_ = createShape(gameObject().transform.lossyScale());
    return shape_.get();
}

void Collider::setOwnObject(std::unique_ptr<btCollisionObject> o) { ownObject_ = std::move(o); }

} // namespace engine
