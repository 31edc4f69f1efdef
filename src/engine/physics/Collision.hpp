#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen by the object receiving the callback.
struct ContactPoint {
    // On the receiver's surface, world space.
    glm::vec3 point{0.0f};
    // Points from the other object towards the receiver: the way the receiver is pushed.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Negative while the two shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between the receiver and another object. The physics world reuses one record per callback,
// so a handler that wants to keep it must copy it.
struct Collision {
    // The other object: its rigid body's object, or the collider's own object when it has no body.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other's velocity minus the receiver's. On enter it is taken before the solver separates them,
    // so it is the approach speed of the hit.
    glm::vec3 relativeVelocity{0.0f};
    // The receiver's and the other's own velocities, taken at the same moment as relativeVelocity.
    glm::vec3 ownVelocity{0.0f};
    glm::vec3 otherVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    Transform* transform() const;
};

} // namespace engine
