#include "engine/render/RenderList.hpp"

#include "engine/core/MadeOrderList.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"

namespace engine {
namespace {
template <class T> MadeOrderList<T>& members() {
    // Never freed: a scene torn down with the other statics at exit still leaves it safely.
    static auto* list = new MadeOrderList<T>;
    return *list;
}
} // namespace

const std::vector<Camera*>& RenderList::cameras() { return members<Camera>().members(); }
const std::vector<MeshRenderer*>& RenderList::renderers() { return members<MeshRenderer>().members(); }
const std::vector<Light*>& RenderList::lights() { return members<Light>().members(); }
const std::vector<ParticleEffect*>& RenderList::effects() { return members<ParticleEffect>().members(); }

void RenderList::add(Camera* c) { members<Camera>().join(c); }
void RenderList::remove(Camera* c) { members<Camera>().leave(c); }
void RenderList::add(MeshRenderer* r) { members<MeshRenderer>().join(r); }
void RenderList::remove(MeshRenderer* r) { members<MeshRenderer>().leave(r); }
void RenderList::add(Light* l) { members<Light>().join(l); }
void RenderList::remove(Light* l) { members<Light>().leave(l); }
void RenderList::add(ParticleEffect* fx) { members<ParticleEffect>().join(fx); }
void RenderList::remove(ParticleEffect* fx) { members<ParticleEffect>().leave(fx); }

} // namespace engine
