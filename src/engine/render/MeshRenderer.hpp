#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {

// Draws the MeshFilter's mesh of the same object with a material.
class MeshRenderer : public Component {
public:
    MaterialPtr material;
    bool castShadows = true;
};

} // namespace engine
