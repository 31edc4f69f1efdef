#pragma once
#include "engine/core/Scene.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The state of an asynchronous scene load; the new scene replaces the current one when done.
struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    float remainingSeconds = 0.0f;
};

// Scenes are built by registered builders, by name or build position. Loads replace the current scene
// at the end of the frame; objects marked with dontDestroyOnLoad live on in a separate scene. One for the
// program: it is what holds the scenes, so nothing above it could own it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void registerScene(const std::string& name, int buildIndex, Builder builder);
    static bool hasScene(std::string_view name);
    static std::string sceneNameAt(int buildIndex);

    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // How long an asynchronous load takes, in real seconds (the engine builds scenes at once).
    static void setAsyncLoadSeconds(float s);

    static Scene* activeScene();
    static std::string activeSceneName();
    static Scene& persistentScene();
    static void dontDestroyOnLoad(GameObject* obj);

    // Called after a scene has been built and its objects awoken.
    static int addSceneLoaded(std::function<void(Scene&)> fn);
    static void removeSceneLoaded(int token);
    // Called before a scene unloads.
    static int addSceneUnloading(std::function<void(Scene&)> fn);
    static void removeSceneUnloading(int token);

    // The required references missing from the scenes built since the last reset, each also logged
    // when its scene was built.
    static const std::vector<WiringFault>& wiringFaults();

    // Runtime internals.
    static void tickAsync(float realDelta);
    static void applyPending();
    static bool hasPendingLoad();
    // Unloads every scene (the persistent one too) and forgets builders when `forgetBuilders`.
    static void reset(bool forgetBuilders = false);
};

// Lookups over the active scene and the kept-across-loads objects; active objects only.
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
template <class T> T* findObjectOfType() {
    if (auto* s = SceneManager::activeScene())
        if (auto* t = s->findObjectOfType<T>()) return t;
    return SceneManager::persistentScene().findObjectOfType<T>();
}
template <class T> std::vector<T*> findObjectsOfType() {
    std::vector<T*> out;
    if (auto* s = SceneManager::activeScene()) out = s->findObjectsOfType<T>();
    for (auto* t : SceneManager::persistentScene().findObjectsOfType<T>()) out.push_back(t);
    return out;
}
// Creates into the active scene.
GameObject* instantiate(const Prefab& prefab, const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
void destroy(GameObject* obj, float delay = 0.0f);
void destroy(Component* c);

} // namespace engine
