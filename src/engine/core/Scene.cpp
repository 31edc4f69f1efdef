#include "engine/core/Scene.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace engine {

namespace {
// Component hooks must never take the game down: an escaping error is logged and the frame goes on.
template <class F> void guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(hook) + " of a component on '" + c->gameObject().name + "' failed: " + e.what());
    } catch (...) {
        Log::error(std::string(hook) + " of a component on '" + c->gameObject().name + "' failed");
    }
}

// "game::GamePlayHud" -> "GamePlayHud": the log names a class as its code does.
std::string className(const Component& c) {
    int status = 0;
    char* full = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && full ? full : typeid(c).name();
    std::free(full);
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// A component leaves play: its routines stop, and onDisable runs when it was live.
void switchOff(Component* c) {
    c->stopAllRoutines();
    if (c->live()) {
        c->setLive(false);
        guarded(c, "onDisable", [&] { c->onDisable(); });
    }
}

// A component goes for good: switched off, then onDestroy when it ever woke.
void tearDown(Component* c) {
    switchOff(c);
    if (c->awoken()) guarded(c, "onDestroy", [&] { c->onDestroy(); });
    c->markDestroyed();
}

// Orders are handed out across all scenes, so a component moved to the kept scene comes after every
// component already there, as if it had just been added.
uint64_t lastOrder = 0;
} // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    shutdown();
    // After shutdown, which still calls into the systems, and before the objects, which go with
    // the members once this body ends.
    systems_.clear();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* obj = objects_.back().get();
    ++live_;
    if (parent) {
        obj->setParent(parent, false);
    }
    return obj;
}

GameObject* Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    // Inside a batch activateComponent only queues, so awake sees the position, rotation and
    // fields set below.
    beginBatch();
    GameObject* root = createObject(prefab.name, parent);
    root->transform.setPosition(position);
    root->transform.setRotation(rotation);
    if (prefab.build) {
        try {
            prefab.build(*root);
        } catch (const std::exception& e) {
            // The partly built root is kept: it is still activated by endBatch and returned.
            Log::error("building '" + prefab.name + "' failed: " + e.what());
        }
    }
    endBatch();
    return root;
}

void Scene::destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed()) return;
    // Game time, so the delay stretches with the time scale: at time 10 a delay of 2 falls due at
    // 12, and a negative delay counts as 0.
    pendingDestroy_.push_back({obj, nullptr, Time::time() + std::max(0.0f, delay)});
}

void Scene::destroy(Component* c) {
    if (!c || c->destroyed()) return;
    pendingDestroy_.push_back({nullptr, c, Time::time()});
}

WiringReport Scene::checkWiring() const {
    WiringReport report;
    for (auto* c : components_) {
        if (c->destroyed()) continue;
        Wiring wiring;
        c->requiredReferences(wiring);
        report.checked += wiring.checked();
        for (auto& field : wiring.missing())
            report.faults.push_back({c->gameObject().path(), className(*c), field});
    }
    return report;
}

void Scene::endBatch() {
    // Only the outermost batch activates; a call without an open batch does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Activation may queue more (objects created in awake): keep going until settled.
    while (!pendingActivation_.empty()) {
        std::vector<Component*> batch;
        // Swapped out because a hook may push to pendingActivation_ while this batch is being
        // iterated.
        batch.swap(pendingActivation_);
        for (auto* c : batch) activateComponent(c);
    }
}

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    joinLists(c);
}

void Scene::joinLists(Component* c) {
    // The new number is the highest yet, so each add below appends. An adopted component is
    // renumbered here too, and its pending start or running routines carry over through the last
    // two lists.
    c->setOrder(++lastOrder);
    const uint8_t hooks = c->hooks();
    if (hooks & kFixedUpdateHook) fixedUpdaters_.add(c);
    if (hooks & kUpdateHook) updaters_.add(c);
    if (hooks & kLateUpdateHook) lateUpdaters_.add(c);
    if (hooks & kGuiHook) guiDrawers_.add(c);
    if (!c->started()) unstarted_.add(c);
    if (c->runningRoutines() > 0) routineHolders_.add(c);
}

// Sweeps, shutdown and unregistering go through this array, so a new list must be added here or it
// would keep pointers to destroyed components.
std::array<HookList*, 6> Scene::allLists() {
    return {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiDrawers_, &unstarted_, &routineHolders_};
}

void Scene::activateComponent(Component* c) {
    // Checked again when a queued component comes back from endBatch, as it may have been hidden
    // or destroyed meanwhile.
    if (c->destroyed() || !c->gameObject().activeInHierarchy() || c->gameObject().destroyed()) return;
    if (batchDepth_ > 0) {
        pendingActivation_.push_back(c);
        return;
    }
    if (!c->awoken()) {
        // Marked before the call, so awake runs once even if it throws or leads back here.
        c->markAwoken();
        guarded(c, "awake", [&] { c->awake(); });
    }
    // Tested after awake, which may itself have disabled the component or hidden its object.
    if (c->enabled() && !c->live() && !c->destroyed() && c->gameObject().activeInHierarchy()) {
        c->setLive(true);
        guarded(c, "onEnable", [&] { c->onEnable(); });
        awaitsStart(c);
    }
}

// Brings back a component that runStart dropped while it was not live. It keeps its old order
// number, so it returns to its place in scene order.
void Scene::awaitsStart(Component* c) {
    if (!c->started() && !c->destroyed()) unstarted_.add(c);
}

void Scene::notifyActivation(GameObject& obj, bool active) {
    for (auto& sys : systems_) sys->objectActivationChanged(obj, active);
    std::vector<Component*> comps;
    for (auto& c : obj.components()) comps.push_back(c.get());
    for (auto* c : comps) {
        if (c->destroyed()) continue;
        if (active)
            activateComponent(c);
        else
            switchOff(c);
    }
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    // Destroyed objects can sit in objects_ until the next sweep, so this and the lookups below
    // skip them.
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

// Returns the first match in list order and considers active objects only, unlike findByName,
// which finds hidden ones too.
GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* Scene::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

template <class F> void Scene::forEachLive(F&& f) {
    // A copy, because f may register components and reallocate components_; the member buffer
    // keeps its capacity between calls.
    scratch_ = components_;
    for (auto* c : scratch_) {
        if (c->destroyed() || !c->live() || !c->gameObject().activeInHierarchy()) continue;
        f(c);
    }
}

template <class F> void Scene::walkLive(HookList& list, F&& f) {
    // The bound is fixed as the walk starts: with lastOrder at 7 it is 8, so a component joining
    // meanwhile gets 8 or more and is left for the next walk. The filter runs at each visit, so
    // one disabled earlier in the same walk is skipped.
    list.walk(lastOrder + 1, [&f](Component* c) {
        if (c->destroyed() || !c->live() || !c->gameObject().activeInHierarchy()) return;
        f(c);
    });
}

void Scene::runStart() {
    // Components added by a start run in the next pass.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        walkLive(unstarted_, [&any](Component* c) {
            if (c->started()) return;
            // Marked before the call, so a start that throws is not tried again.
            c->markStarted();
            any = true;
            guarded(c, "start", [&] { c->start(); });
        });
        // Those that cannot start yet (hidden or disabled) come back when they go live.
        unstarted_.removeIf([](Component* c) { return c->started() || c->destroyed() || !c->live(); });
        if (!any) break;
    }
}

void Scene::runFixedUpdate(float dt) {
    walkLive(fixedUpdaters_, [](Component* c) {
        // A component that went live after the last runStart is in the list but has not started,
        // so it waits. The systems step after all the hooks.
        if (c->started()) guarded(c, "fixedUpdate", [&] { c->fixedUpdate(); });
    });
    for (auto& sys : systems_) sys->fixedStep(dt);
}

void Scene::runUpdate() {
    walkLive(updaters_, [](Component* c) {
        if (c->started()) guarded(c, "update", [&] { c->update(); });
    });
    for (auto& sys : systems_) sys->afterUpdate();
}

void Scene::runRoutines(bool endOfFramePhase) {
    // Walks without the live test: routines still running on a disabled component go on as long as
    // its object is active.
    routineHolders_.walk(lastOrder + 1, [endOfFramePhase](Component* c) {
        if (c->destroyed() || !c->gameObject().activeInHierarchy() || c->runningRoutines() == 0) return;
        c->stepRoutines(endOfFramePhase);
    });
    // A component whose routines have all ended joins again with its next one.
    routineHolders_.removeIf([](Component* c) { return c->destroyed() || c->runningRoutines() == 0; });
}

void Scene::runLateUpdate() {
    walkLive(lateUpdaters_, [](Component* c) {
        if (c->started()) guarded(c, "lateUpdate", [&] { c->lateUpdate(); });
    });
}

void Scene::runGUI(const std::function<void()>& beginPass) {
    walkLive(guiDrawers_, [&beginPass](Component* c) {
        if (!c->started()) return;
        // Called before each component's onGUI rather than once per frame, and not for those that
        // are skipped.
        beginPass();
        guarded(c, "onGUI", [&] { c->onGUI(); });
    });
}

void Scene::runFocus(bool focused) {
    forEachLive([focused](Component* c) { guarded(c, "onApplicationFocus", [&] { c->onApplicationFocus(focused); }); });
}

void Scene::runPause(bool paused) {
    forEachLive([paused](Component* c) { guarded(c, "onApplicationPause", [&] { c->onApplicationPause(paused); }); });
}

void Scene::destroyNow(GameObject* obj) {
    if (obj->destroyed()) return;
    for (auto* ch : std::vector<GameObject*>(obj->children())) destroyNow(ch);
    for (auto& c : obj->components())
        if (!c->destroyed()) tearDown(c.get());
    for (auto& sys : systems_) sys->objectDestroyed(*obj);
    for (auto& cu : obj->components()) cu->releaseResources();
    obj->markDestroyed();
    --live_;
    componentsDirty_ = true;
}

void Scene::flushDestroyed() {
    if (!pendingDestroy_.empty()) {
        float now = Time::time();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) (p.at <= now ? due : later).push_back(p);
        pendingDestroy_ = std::move(later);
        for (auto& p : due) {
            if (p.comp) {
                if (p.comp->destroyed()) continue;
                tearDown(p.comp);
                componentsDirty_ = true;
            } else if (p.obj && !p.obj->destroyed()) {
                destroyNow(p.obj);
                if (auto* parent = p.obj->parent()) parent->removeChild(p.obj);
            }
        }
    }
    if (componentsDirty_) {
        std::erase_if(components_, [](Component* c) { return c->destroyed(); });
        for (HookList* list : allLists()) list->removeIf([](Component* c) { return c->destroyed(); });
        // Destroyed objects move to the graveyard: they stay valid to test until the scene unloads.
        for (auto& o : objects_)
            if (o && o->destroyed()) graveyard_.push_back(std::move(o));
        std::erase_if(objects_, [](auto& o) { return !o; });
        componentsDirty_ = false;
    }
}

void Scene::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    pendingDestroy_.clear();
    // Every component hears onDisable before any hears onDestroy.
    for (auto* c : std::vector<Component*>(components_))
        if (!c->destroyed()) switchOff(c);
    for (auto* c : std::vector<Component*>(components_))
        if (!c->destroyed()) tearDown(c);
    for (auto& o : objects_) {
        for (auto& sys : systems_) sys->objectDestroyed(*o);
        o->markDestroyed();
    }
    components_.clear();
    for (HookList* list : allLists()) list->clear();
    live_ = 0;
}

// Hands over ownership without running hooks or marking anything destroyed; returns null when obj
// is not in this scene. Only obj itself is taken, and its children stay listed here.
std::unique_ptr<GameObject> Scene::takeObject(GameObject* obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == obj; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    --live_;
    unregisterComponents(obj);
    return owned;
}

void Scene::unregisterComponents(GameObject* obj) {
    for (auto& c : obj->components()) {
        std::erase(components_, c.get());
        // During a walk of that list the removal is put off until the walk ends.
        for (HookList* list : allLists()) list->remove(c.get());
    }
}

// Counterpart of takeObject: no hooks run, and awoken, started and live states stay as they were.
// The components join after those already here.
void Scene::adoptObject(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->setScene(this);
    objects_.push_back(std::move(obj));
    ++live_;
    for (auto& c : raw->components()) {
        components_.push_back(c.get());
        joinLists(c.get());
    }
}

} // namespace engine
