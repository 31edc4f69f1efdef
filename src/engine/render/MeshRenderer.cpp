/*
 * Finds the mesh filter when first asked, searching again if the kept one has died, and ties
 * RenderList membership to being enabled.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshFilter.hpp"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
    if (!alive(filter_)) filter_ = gameObject().getComponent<MeshFilter>();
    return filter_;
}

MeshRenderer::~MeshRenderer() { RenderList::remove(this); }
void MeshRenderer::onEnable() { RenderList::add(this); }
void MeshRenderer::onDisable() { RenderList::remove(this); }

} // namespace engine
