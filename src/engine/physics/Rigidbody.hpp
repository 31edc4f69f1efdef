#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btMotionState;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A moving body made of the colliders on its object and its descendants (down to nested bodies).
// The physics world moves the object; moving the object from code teleports the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // In the object's own frame; a low centre of mass keeps a wide body on its wheels.
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);
    // A body that may never sleep (vehicles).
    void setNeverSleep(bool n);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 worldCenterOfMass() const;
    // Velocity of a world point fixed to the body.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void wakeUp();
    bool isSleeping() const;

    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics internals.
    // The body, built on first use (it keeps its identity when the colliders change).
    btRigidBody* bulletBody();
    // The body without applying pending world changes.
    btRigidBody* ensureBody();
    void markShapeDirty();
    bool shapeDirty() const { return shapeDirty_; }
    // Gathers the colliders and rebuilds the compound shape; returns whether the body has any.
    bool rebuildShape();
    Collider* colliderAt(int childIndex) const;
    // Pushes a transform moved by code into the body; returns whether it did.
    bool pullTransform();
    void pushTransform();
    PhysicsWorld* world() const { return world_; }

private:
    // `lever` runs from the centre of mass to where the force acts.
    void applyForceAt(const glm::vec3& force, const glm::vec3& lever, ForceMode mode);
    void applyMassProps();
    void applyFlags();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool neverSleep_ = false;
    glm::vec3 centerOfMass_{0.0f};
    bool shapeDirty_ = true;
    bool hasShape_ = false;
    std::vector<Collider*> colliders_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;
    std::unique_ptr<btMotionState> motionState_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    glm::vec3 lastPosition_{0.0f};
    glm::quat lastRotation_{1, 0, 0, 0};
};

} // namespace engine
