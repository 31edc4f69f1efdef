#pragma once
#include "engine/core/ComponentHooks.hpp"
#include "engine/core/Routine.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;
class Wiring;

// A role of an object. Hooks are called in this order: awake (first activation), onEnable, start (before
// the first update), then per frame fixedUpdate, collision and trigger callbacks, update, routines,
// lateUpdate, onGUI; onDisable and onDestroy at the end.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and on an object active in its hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Starts a routine owned by this component; it runs at once up to its first wait. Returns an id.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();
    size_t runningRoutines() const { return routines_.size(); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // After onDestroy: drop heavy data (meshes, pictures) so the caches can release it, since the
    // destroyed object itself stays in memory until its scene unloads.
    virtual void releaseResources() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // Names the references the scene builder must set (`wiring.need("PauseDialog", PauseDialog)`);
    // checked once the scene is built.
    virtual void requiredReferences(Wiring&) const {}
    // The application lost or regained the focus.
    virtual void onApplicationFocus(bool) {}
    // The application went to the background (window minimised or hidden) or came back from it.
    virtual void onApplicationPause(bool) {}

    // Engine internals.
    void stepRoutines(bool endOfFramePhase);
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void setOwner(GameObject* owner) { owner_ = owner; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void markDestroyed() { destroyed_ = true; }
    // onEnable has run and onDisable has not since.
    bool live() const { return live_; }
    void setLive(bool v) { live_ = v; }
    // The per-frame hooks this component's class overrides (ComponentHook bits).
    uint8_t hooks() const { return hooks_; }
    void setHooks(uint8_t h) { hooks_ = h; }
    // Its place in its scene's order: the scene's phases visit components by it.
    uint64_t order() const { return order_; }
    void setOrder(uint64_t o) { order_ = o; }

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool live_ = false;
    uint8_t hooks_ = kAllHooks;
    uint64_t order_ = 0;
    int nextRoutineId_ = 1;
    std::vector<std::unique_ptr<RoutineRunner>> routines_;
    // A routine that stops itself (by hiding its own object, say) is still running: its frame is freed
    // only once it has suspended.
    int resuming_ = 0;
    std::vector<std::unique_ptr<RoutineRunner>> stopped_;
    void retire(std::vector<std::unique_ptr<RoutineRunner>>::iterator first, std::vector<std::unique_ptr<RoutineRunner>>::iterator last);
    struct ResumeScope;
};

} // namespace engine
