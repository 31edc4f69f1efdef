#pragma once

namespace engine {

class GameObject;
class Component;
class Scene;

// A per-scene service with frame hooks (the physics world is one). Created on demand by Scene::system<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step, after every component's fixedUpdate.
    virtual void fixedStep(float /*dt*/) {}
    // After update, before routines.
    virtual void afterUpdate() {}
    // An object is being destroyed (its components got onDestroy already).
    virtual void objectDestroyed(GameObject&) {}
    // An object became inactive or active in its hierarchy.
    virtual void objectActivationChanged(GameObject&, bool /*active*/) {}
};

} // namespace engine
