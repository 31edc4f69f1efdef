/*
 * Converts between an object's local values and world space by walking up the parent chain. Only
 * the local position, rotation and scale are stored; world values are worked out anew on each
 * call, so a moved parent needs no update of its children, but deep chains cost more. World
 * setters convert back into the parent's space and write the local fields.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Transform* Transform::parent() const {
    auto* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    auto* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    auto* p = parent();
    return p ? glm::vec3(p->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    auto* p = parent();
    // The inverse of the parent's world matrix undoes what position() applies, so it expects a
    // parent chain without zero scale.
    localPosition = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    auto* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    auto* p = parent();
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // over repeated sets.
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

glm::quat quatFromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. eulerFromQuat relies on this exact order.
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Inverse of quatFromEuler (Y * X * Z order).
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes by column, then row; with the Y * X * Z order this element is minus the sine of
    // the pitch. The clamp below keeps rounding from pushing asin out of its range and yielding
    // NaN.
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Close to straight up or down, both arguments of each atan2 here shrink towards zero and yaw
    // and roll turn about the same axis. The other branch sets roll to 0 and lets yaw carry the
    // combined turn: pitch 90, yaw 30, roll 10 comes back as 90, 20, 0.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles gain a full turn, so -90 is reported as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation = quatFromEuler(degrees); }

glm::vec3 Transform::lossyScale() const {
    auto* p = parent();
    // Multiplies scales axis by axis and ignores rotations between the levels, so it is
    // approximate under a rotated, unevenly scaled parent.
    return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(const glm::vec3& degrees) { localRotation = glm::normalize(localRotation * quatFromEuler(degrees)); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Within about 2.6 degrees of the up axis the cross product below nears zero and can't be
    // normalized reliably, so +Z stands in, as when looking straight up with the default up
    // vector.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f) up = glm::vec3(0, 0, 1);
    // Columns: right, up, forward (forward is +Z).
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 u = glm::cross(dir, right);
    glm::mat3 m(right, u, dir);
    setRotation(glm::quat_cast(m));
}

} // namespace engine
