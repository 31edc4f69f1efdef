#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/HookList.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/SceneSystem.hpp"
#include "engine/core/Wiring.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// A loaded scene: owns its objects and drives their components through the frame phases.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const Prefab& prefab, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
    // Takes effect at the end of the frame (or after `delay` game seconds).
    void destroy(GameObject* obj, float delay = 0.0f);
    void destroy(Component* c);

    // Objects created inside a batch get awake/onEnable only when the outermost batch ends.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    std::vector<GameObject*> roots() const;
    // Every live object in creation order.
    std::vector<GameObject*> objects() const;
    size_t objectCount() const { return live_; }

    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // First live object with this name, active or not.
    GameObject* findByName(std::string_view name) const;
    template <class T> T* findObjectOfType() const {
        for (auto* c : components_)
            if (!c->destroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (!c->destroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    template <class T> T& system() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T> T* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // Asks every component for its required references and reports the ones left unset.
    WiringReport checkWiring() const;

    // Frame phases, driven by the runtime.
    void runStart();
    void runFixedUpdate(float dt);
    void runUpdate();
    void runRoutines(bool endOfFramePhase);
    void runLateUpdate();
    // `beginPass` runs before each component's onGUI: the GUI pass lives above core, so the runtime
    // hands it in.
    void runGUI(const std::function<void()>& beginPass);
    void runFocus(bool focused);
    void runPause(bool paused);
    void flushDestroyed();
    // Calls onDisable/onDestroy on every component (scene unload).
    void shutdown();

    // Engine internals.
    void registerComponent(Component* c);
    void routineStarted(Component* c) { routineHolders_.add(c); }
    // A component that has just gone live and not started yet: it starts at the next start pass.
    void awaitsStart(Component* c);
    void activateComponent(Component* c);
    void notifyActivation(GameObject& obj, bool active);
    std::unique_ptr<GameObject> takeObject(GameObject* obj);
    void adoptObject(std::unique_ptr<GameObject> obj);
    void unregisterComponents(GameObject* obj);

private:
    template <class F> void forEachLive(F&& f);
    template <class F> void walkLive(HookList& list, F&& f);
    void destroyNow(GameObject* obj);
    void joinLists(Component* c);
    std::array<HookList*, 6> allLists();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Component*> components_;
    // Focus and pause are rare: those walk a copy of every component.
    std::vector<Component*> scratch_;
    // Per-frame phases walk only the components they concern.
    HookList fixedUpdaters_, updaters_, lateUpdaters_, guiDrawers_;
    HookList unstarted_;
    HookList routineHolders_;
    std::vector<Component*> pendingActivation_;
    struct PendingDestroy {
        GameObject* obj;
        Component* comp;
        float at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    int batchDepth_ = 0;
    size_t live_ = 0;
    bool componentsDirty_ = false;
    bool shutDown_ = false;
};

} // namespace engine
