/*
 * Keeps one list per drawable type, sorted by renderOrder. add and remove both go through a binary
 * search for the member's place, so a member that is hidden and shown again returns to its old
 * position. The lists hold plain pointers and own nothing: a member has to be removed before it is
 * destroyed.
 */
#include "engine/render/RenderList.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

namespace engine {
namespace {
template <class T> std::vector<T*>& members() {
    // Never freed: a scene torn down with the other statics at exit still leaves it safely.
    static auto* list = new std::vector<T*>;
    return *list;
}

template <class T> typename std::vector<T*>::iterator place(std::vector<T*>& list, T* t) {
    // Gives the first entry whose number is not below t's: with 2, 5, 9 listed, 5 finds itself and
    // 7 finds the slot of 9.
    return std::lower_bound(list.begin(), list.end(), t, [](const T* a, const T* b) { return a->renderOrder < b->renderOrder; });
}

template <class T> void join(T* t) {
    auto& list = members<T>();
    auto it = place(list, t);
    // Adding a member twice leaves one entry.
    if (it == list.end() || *it != t) list.insert(it, t);
}

template <class T> void leave(T* t) {
    auto& list = members<T>();
    auto it = place(list, t);
    if (it != list.end() && *it == t) list.erase(it);
}
} // namespace

const std::vector<Camera*>& RenderList::cameras() { return members<Camera>(); }
const std::vector<MeshRenderer*>& RenderList::renderers() { return members<MeshRenderer>(); }
const std::vector<Light*>& RenderList::lights() { return members<Light>(); }
const std::vector<ParticleEffect*>& RenderList::effects() { return members<ParticleEffect>(); }
const std::vector<Button*>& RenderList::buttons() { return members<Button>(); }

long RenderList::nextOrder() {
    static long next = 0;
    // One counter serves all types, so a list's numbers can have gaps.
    return next++;
}

void RenderList::add(Camera* c) { join(c); }
void RenderList::remove(Camera* c) { leave(c); }
void RenderList::add(MeshRenderer* r) { join(r); }
void RenderList::remove(MeshRenderer* r) { leave(r); }
void RenderList::add(Light* l) { join(l); }
void RenderList::remove(Light* l) { leave(l); }
void RenderList::add(ParticleEffect* fx) { join(fx); }
void RenderList::remove(ParticleEffect* fx) { leave(fx); }
void RenderList::add(Button* b) { join(b); }
void RenderList::remove(Button* b) { leave(b); }

} // namespace engine
