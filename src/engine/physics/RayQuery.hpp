#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {
class Rigidbody;
}

namespace engine::bt {

// The closest hit of one ray. Boxes and spheres (most of a level, and every truck body) are tested
// exactly in their own frame; other shapes go through Bullet's general ray test.
class RayQuery : public btBroadphaseRayCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask, const Rigidbody* ignore, bool triggers);
    // For a query that hands process() the objects itself (the static world): the broadphase's ray
    // direction and length are left unset.
    struct Direct {};
    RayQuery(Direct, const btVector3& from, const btVector3& to, uint32_t mask)
        : from_(from), to_(to), mask_(mask), ignore_(nullptr), triggers_(false) {}

    bool process(const btBroadphaseProxy* proxy) override;
    // Whether a ray of this mask, ignored body and trigger choice looks at the object at all, however
    // it runs (what process() asks before it tests).
    static bool considers(const btCollisionObject* o, uint32_t mask, const Rigidbody* ignore, bool triggers);
    bool considers(const btCollisionObject* o) const { return considers(o, mask_, ignore_, triggers_); }
    // Tests an object considers() passed, at once.
    void test(const btCollisionObject* o);

    bool hasHit() const { return object != nullptr; }
    // The share of the ray still worth testing (up to the closest hit so far).
    btScalar reach() const { return fraction; }
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;

private:
    void take(const btCollisionObject* o, btScalar f, const btVector3& n, int childIndex);
    void testShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf, int childIndex);
    // Slab test in the box's frame; a ray that starts inside does not see the box.
    void testBox(const btCollisionObject* o, const btVector3& half, const btTransform& xf, int childIndex);
    void testSphere(const btCollisionObject* o, btScalar r, const btTransform& xf, int childIndex);

    btVector3 from_, to_;
    uint32_t mask_;
    const Rigidbody* ignore_;
    bool triggers_;
};

} // namespace engine::bt
