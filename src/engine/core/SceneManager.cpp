#include "engine/core/SceneManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

#include <map>
#include <optional>

namespace engine {
namespace {
struct Entry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};
struct State {
    std::vector<Entry> entries;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<std::string> pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    float asyncSeconds = 0.5f;
    std::map<int, std::function<void(Scene&)>> loaded, unloading;
    int nextToken = 1;
    std::vector<WiringFault> wiringFaults;
};
State& st() {
    static State s;
    return s;
}
const Entry* entryByName(std::string_view name) {
    for (auto& e : st().entries)
        if (e.name == name) return &e;
    return nullptr;
}
void loadNow(const Entry& e) {
    auto& s = st();
    if (s.active) {
        auto listeners = s.unloading;
        for (auto& [_, fn] : listeners) fn(*s.active);
        s.active->shutdown();
        s.active.reset();
    }
    s.active = std::make_unique<Scene>(e.name, e.buildIndex);
    s.active->beginBatch();
    try {
        e.builder(*s.active);
    } catch (const std::exception& ex) {
        Log::error("building scene '" + e.name + "' failed: " + ex.what());
    }
    // Before anything wakes, so a component never runs on a wire its builder forgot.
    for (auto& fault : s.active->checkWiring().faults) {
        Log::error(fault.describe() + " (scene " + e.name + ")");
        s.wiringFaults.push_back(std::move(fault));
    }
    s.active->endBatch();
    // What only the old scene held (meshes, pictures, buffers in the window) goes at the end of this
    // frame, once the new scene has taken what it shares with the old one.
    Resources::requestUnload();
    auto listeners = s.loaded;
    for (auto& [_, fn] : listeners) fn(*s.active);
}
} // namespace

void SceneManager::registerScene(const std::string& name, int buildIndex, Builder builder) {
    auto& entries = st().entries;
    // Registering a name again replaces its entry and moves it to the back, which matters to
    // sceneNameAt, where the first match wins.
    std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
    entries.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) { return entryByName(name) != nullptr; }

std::string SceneManager::sceneNameAt(int buildIndex) {
    for (auto& e : st().entries)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

void SceneManager::loadScene(std::string_view name) {
    if (!entryByName(name)) {
        Log::error("no scene named '" + std::string(name) + "'");
        return;
    }
    // Overwrites an earlier request, so the last direct load before applyPending is the one
    // carried out.
    st().pending = std::string(name);
}

void SceneManager::loadScene(int buildIndex) {
    auto name = sceneNameAt(buildIndex);
    if (name.empty()) {
        Log::error("no scene at build position " + std::to_string(buildIndex));
        return;
    }
    st().pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!entryByName(name)) {
        Log::error("no scene named '" + std::string(name) + "'");
        return op; // never completes, as a missing scene would not
    }
    // The duration is fixed when the load starts; a later setAsyncLoadSeconds call doesn't change
    // this countdown.
    op->remainingSeconds = st().asyncSeconds;
    st().async.push_back(op);
    return op;
}

// Zero lets an operation finish at the next applyPending, even without a tick in between.
void SceneManager::setAsyncLoadSeconds(float s) { st().asyncSeconds = std::max(0.0f, s); }

Scene* SceneManager::activeScene() { return st().active.get(); }
std::string SceneManager::activeSceneName() { return st().active ? st().active->name() : std::string(); }

// Made on first use, so even a lookup that finds nothing in the active scene creates it. Scene
// loads leave it alone; only reset() takes it down.
Scene& SceneManager::persistentScene() {
    auto& s = st();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *s.persistent;
}

void SceneManager::dontDestroyOnLoad(GameObject* obj) {
    if (!alive(obj)) return;
    Scene& keep = persistentScene();
    if (&obj->scene() == &keep) return;
    // The parent stays behind in the old scene, so the object is detached before it moves.
    if (obj->parent()) obj->setParent(nullptr);
    Scene& from = obj->scene();
    // Move the object and its whole subtree.
    std::vector<GameObject*> subtree{obj};
    // The list grows while it is walked, hence the index instead of iterators. Parents end up
    // before their children, and the subtree is complete before the first object changes owner.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children()) subtree.push_back(ch);
    for (auto* o : subtree)
        if (auto owned = from.takeObject(o)) keep.adoptObject(std::move(owned));
}

int SceneManager::addSceneLoaded(std::function<void(Scene&)> fn) {
    int t = st().nextToken++;
    st().loaded[t] = std::move(fn);
    return t;
}
void SceneManager::removeSceneLoaded(int token) { st().loaded.erase(token); }
int SceneManager::addSceneUnloading(std::function<void(Scene&)> fn) {
    int t = st().nextToken++;
    st().unloading[t] = std::move(fn);
    return t;
}
void SceneManager::removeSceneUnloading(int token) { st().unloading.erase(token); }

void SceneManager::tickAsync(float realDelta) {
    for (auto& op : st().async) {
        op->remainingSeconds -= realDelta;
        // The floor avoids a division by zero when the load time is set to 0.
        float total = std::max(1e-4f, st().asyncSeconds);
        // Progress stops at 0.9 until applyPending sets it to 1. With a load time of 0.5 s and
        // 0.25 s left it reads 0.45.
        op->progress = std::min(0.9f, 0.9f * (1.0f - std::max(0.0f, op->remainingSeconds) / total));
    }
}

const std::vector<WiringFault>& SceneManager::wiringFaults() { return st().wiringFaults; }

bool SceneManager::hasPendingLoad() { return st().pending.has_value(); }

void SceneManager::applyPending() {
    auto& s = st();
    // A finished asynchronous load wins over nothing; a direct load requested this frame wins over it.
    for (auto it = s.async.begin(); it != s.async.end();) {
        auto op = *it;
        // An operation whose time is up stays queued for as long as allowSceneActivation is false.
        if (op->remainingSeconds <= 0.0f && op->allowSceneActivation) {
            it = s.async.erase(it);
            op->progress = 1.0f;
            op->isDone = true;
            if (!s.pending) s.pending = op->sceneName;
        } else {
            ++it;
        }
    }
    if (!s.pending) return;
    std::string name = *s.pending;
    // Cleared before loading, so a load requested by the builder or a listener is kept for the
    // next applyPending.
    s.pending.reset();
    if (auto* e = entryByName(name)) {
        // Loads that were in flight belong to the scene that is going away.
        s.async.clear();
        // A copy, because the builder may register scenes and thereby move or erase the entry
        // being used.
        Entry copy = *e;
        loadNow(copy);
    }
}

void SceneManager::reset(bool forgetBuilders) {
    auto& s = st();
    s.pending.reset();
    s.async.clear();
    if (s.active) {
        s.active->shutdown();
        s.active.reset();
    }
    if (s.persistent) {
        s.persistent->shutdown();
        s.persistent.reset();
    }
    s.loaded.clear();
    s.unloading.clear();
    s.asyncSeconds = 0.5f;
    s.wiringFaults.clear();
    if (forgetBuilders) s.entries.clear();
}

GameObject* findWithTag(std::string_view tag) {
    if (auto* s = SceneManager::activeScene())
        if (auto* o = s->findWithTag(tag)) return o;
    return SceneManager::persistentScene().findWithTag(tag);
}

std::vector<GameObject*> findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (auto* s = SceneManager::activeScene()) out = s->findAllWithTag(tag);
    for (auto* o : SceneManager::persistentScene().findAllWithTag(tag)) out.push_back(o);
    return out;
}

GameObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    // A parent decides the scene, so a child of a persistent object becomes persistent too.
    Scene* s = parent ? &parent->scene() : SceneManager::activeScene();
    if (!s) s = &SceneManager::persistentScene();
    return s->instantiate(prefab, position, rotation, parent);
}

void destroy(GameObject* obj, float delay) {
    if (alive(obj)) obj->scene().destroy(obj, delay);
}

void destroy(Component* c) {
    if (c && !c->destroyed()) c->scene().destroy(c);
}

} // namespace engine
