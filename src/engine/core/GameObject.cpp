/*
 * Keeps an object's place in the scene tree and derives its effective active state from its own
 * flag and its parent's. Switching the flag or the parent recomputes that state and carries a
 * change down the children, notifying the scene of each flip. Components are registered with the
 * scene before activation.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->setOwner(this);
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
    if (activeInHierarchy_ && !destroyed_) scene_->activateComponent(raw);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    updateActiveInHierarchy(true);
}

void GameObject::updateActiveInHierarchy(bool notify) {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this value and their own flags, so an unchanged result ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (notify) scene_->notifyActivation(*this, now);
    // Works on a copy, so children_ may change while a child is being notified.
    for (auto* ch : std::vector<GameObject*>(children_)) ch->updateActiveInHierarchy(notify);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read under the old parent to be set again under the new one; scale is not carried over.
    glm::vec3 pos = transform.position();
    glm::quat rot = transform.rotation();
    if (parent_) parent_->removeChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform.setPosition(pos);
        transform.setRotation(rot);
    }
    updateActiveInHierarchy(true);
}

void GameObject::removeChild(GameObject* child) { std::erase(children_, child); }

// An empty path returns this object. "A/B" takes the first live child named A and seeks B under it
// alone, without trying another A.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (!ch->destroyed_ && ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::findDeep(std::string_view n) const {
    for (auto* ch : children_) {
        // A destroyed child hides its whole subtree from the search.
        if (ch->destroyed_) continue;
        if (ch->name == n) return ch;
        if (auto* f = ch->findDeep(n)) return f;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

void GameObject::markDestroyed() { destroyed_ = true; }
void GameObject::setScene(Scene* s) { scene_ = s; }

} // namespace engine
