#pragma once
#include "engine/core/Color.hpp"

#include <memory>
#include <string>

namespace engine {

// Additive: unlit, added onto what is behind it (glows, light beams on the ground).
enum class Shading { Lit, Unlit, Transparent, Sky, Additive };

// How a mesh is drawn: a base colour multiplied with vertex colours, and an optional procedural
// texture by name ("dirt", "concrete", "hazard", "checker", "tread", "crowd0"…).
struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;
    Shading shading = Shading::Lit;
    float textureScale = 1.0f;
    Color emission = Color::clear();
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
