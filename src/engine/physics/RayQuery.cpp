/*
 * Finds the nearest hit along one segment and keeps it as a fraction of the segment's length.
 * Objects arrive through process() as the broadphase walks its tree, or straight through test()
 * from a caller with its own list. test() sends each shape to the box, sphere or general routine,
 * and their hits end in take(). The running fraction is shared state: it is both the result so far
 * and the limit for later tests, so one query object serves one ray.
 */
#include "engine/physics/RayQuery.hpp"

#include "engine/physics/CollisionOwner.hpp"

#include <algorithm>
#include <utility>

namespace engine::bt {

RayQuery::RayQuery(const btVector3& from, const btVector3& to, uint32_t mask, const Rigidbody* ignore, bool triggers)
    : from_(from), to_(to), mask_(mask), ignore_(ignore), triggers_(triggers) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    // With a unit dir this is the ray's length: from the origin to (0, -5, 0) gives 5. The two
    // points must differ, or there is no direction to normalise.
    m_lambda_max = dir.dot(to - from);
}

bool RayQuery::considers(const btCollisionObject* o, uint32_t mask, const Rigidbody* ignore, bool triggers) {
    // Bit n of the mask lets layer n through, so a mask of 5 admits layers 0 and 2.
    if (!o || !((mask >> layerOf(o)) & 1u)) return false;
    if (!triggers && isTriggerObject(o)) return false;
    return !(ignore && bodyOf(o) == ignore);
}

void RayQuery::test(const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    // Most of what rays meet is a lone box (the ground, walls, props): straight to its test.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        testBox(o, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), o->getWorldTransform(), -1);
    else
        testShape(o, shape, o->getWorldTransform(), -1);
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (considers(o)) test(o);
    return true;
}

void RayQuery::take(const btCollisionObject* o, btScalar f, const btVector3& n, int childIndex) {
    // A tie keeps the earlier hit, so the order in which objects are tested decides between equal
    // distances.
    if (f >= fraction) return;
    fraction = f;
    normal = n;
    object = o;
    child = childIndex;
}

void RayQuery::testShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf, int childIndex) {
    switch (shape->getShapeType()) {
    case COMPOUND_SHAPE_PROXYTYPE: {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // The child's index replaces the one passed in; for a Rigidbody's compound it matches the
        // order of colliders_.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            testShape(o, compound->getChildShape(i), xf * compound->getChildTransform(i), i);
        break;
    }
    case BOX_SHAPE_PROXYTYPE: testBox(o, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), xf, childIndex); break;
    case SPHERE_SHAPE_PROXYTYPE: testSphere(o, static_cast<const btSphereShape*>(shape)->getRadius(), xf, childIndex); break;
    default: {
        btCollisionWorld::ClosestRayResultCallback cb(from_, to_);
        // Bullet's fraction has the same scale as ours, so starting from the closest hit so far
        // makes it report nearer ones.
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

namespace {
bool unturned(const btMatrix3x3& m) {
    return m[0] == btVector3(1, 0, 0) && m[1] == btVector3(0, 1, 0) && m[2] == btVector3(0, 0, 1);
}
} // namespace

void RayQuery::testBox(const btCollisionObject* o, const btVector3& half, const btTransform& xf, int childIndex) {
    const btMatrix3x3& basis = xf.getBasis();
    btVector3 pv, dv;
    if (unturned(basis)) {
        // The ground and most walls: what the general inverse below gives for them, bit for bit, as
        // the zero terms of its products add nothing.
        pv = from_ - xf.getOrigin();
        dv = to_ - from_;
    } else {
        btTransform inv = xf.inverse();
        pv = inv * from_;
        // A direction takes the turn but not the shift, or the box's position would bend the ray.
        dv = inv.getBasis() * (to_ - from_);
    }
    // The slab test on plain numbers: the vector type's lanes cost a trip through memory each.
    const btScalar p[3] = {pv.x(), pv.y(), pv.z()}, d[3] = {dv.x(), dv.y(), dv.z()};
    const btScalar h[3] = {half.x(), half.y(), half.z()};
    // Starting at the closest hit drops boxes behind it. Example: p.y = 5, d.y = -10, h.y = 1
    // gives 0.6 and 0.4, swapped to enter at 0.4 through the +Y face.
    btScalar tmin = 0, tmax = fraction;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: a start outside them misses, a start between them leaves
        // the range as it is.
        if (btFabs(d[i]) < btScalar(1e-9)) {
            if (p[i] < -h[i] || p[i] > h[i]) return;
            continue;
        }
        const btScalar inv_d = btScalar(1) / d[i];
        btScalar t1 = (-h[i] - p[i]) * inv_d, t2 = (h[i] - p[i]) * inv_d;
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
    // A start inside the box has no entry ahead of it, so no axis was chosen.
    if (axis < 0 || tmin >= fraction) return;
    // The face's normal is a column of the box's turn (the basis times a unit axis).
    take(o, tmin, btVector3(basis[0][axis] * side, basis[1][axis] * side, basis[2][axis] * side), childIndex);
}

void RayQuery::testSphere(const btCollisionObject* o, btScalar r, const btTransform& xf, int childIndex) {
    btVector3 d = to_ - from_, m = from_ - xf.getOrigin();
    // The quadratic with its middle term halved. A start 5 above the centre, 10 straight down,
    // radius 1: a = 100, b = -50, c = 24, disc = 100, so t = 0.4.
    btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
    if (c <= 0 || a <= 0) return; // starts inside
    btScalar disc = b * b - a * c;
    if (disc < 0) return;
    btScalar t = (-b - btSqrt(disc)) / a;
    if (t < 0 || t >= fraction) return;
    take(o, t, (m + d * t).normalized(), childIndex);
}

} // namespace engine::bt
