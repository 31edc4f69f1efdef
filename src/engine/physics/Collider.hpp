#pragma once
#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsMaterial.hpp"

#include <glm/glm.hpp>

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// A shape of an object for the physics world. Under a Rigidbody (on the same object or an ancestor) it
// becomes part of that body; otherwise it is static. A trigger detects overlaps without pushing back and
// always follows its own object.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's own frame.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    PhysicsMaterial material;

    // The body this collider is part of, if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    // Physics internals.
    // A fresh shape at this object's scale (without the centre offset); null when there is nothing to collide.
    virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const = 0;
    // Triangles of the shape in world space, for the navigation mesh of static ground.
    virtual void appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;
    btCollisionShape* shape() const { return shape_.get(); }
    btCollisionShape* rebuildShape();
    btCollisionObject* ownObject() const { return ownObject_.get(); }
    void setOwnObject(std::unique_ptr<btCollisionObject> o);

protected:
    // Call after a change of size that has to reach the world.
    void shapeChanged();

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> ownObject_;
};

} // namespace engine
