#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/MadeOrderList.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderList.hpp"

namespace engine {

class MeshFilter;

// Draws the MeshFilter's mesh of the same object with a material. Enabled on an active object, it is
// in the RenderList.
class MeshRenderer : public Component {
public:
    MaterialPtr material;
    bool castShadows = true;

    // The object's mesh filter, looked up once and kept while it lives.
    MeshFilter* filter() const;

    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;

    // Engine internals: its place in the RenderList.
    const long renderOrder = nextMadeOrder();

private:
    mutable MeshFilter* filter_ = nullptr;
};

} // namespace engine
