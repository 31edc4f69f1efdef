#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/render/Material.hpp"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// Shapes and helpers the level scenes are built from (boxes, cylinders and planes are the engine's).
namespace game::shapes {

// A wedge `size.x` wide rising from 0 at z = -size.z/2 to `size.y` at z = +size.z/2 (a ramp driven up
// along +z), resting on y = 0.
engine::MeshPtr ramp(glm::vec3 size, engine::Color color);
// A square bowl sunk into the floor: open at y = 0 with sides `size.x` long, sloping down to a flat
// bottom `bottomWidth` across at y = -size.y. Every face looks up, into the bowl.
engine::MeshPtr bowl(glm::vec3 size, float bottomWidth, engine::Color color);
engine::MaterialPtr material(const std::string& name, engine::Color color, const std::string& texture = {},
                             engine::Shading shading = engine::Shading::Lit, float textureScale = 1.0f);

// An object that draws `mesh` with `material` at a local position and yaw (degrees).
engine::GameObject* solid(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          engine::MeshPtr mesh, engine::MaterialPtr material, glm::vec3 position = glm::vec3(0.0f),
                          float yaw = 0.0f);

} // namespace game::shapes
