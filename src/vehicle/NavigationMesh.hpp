#pragma once
#include "engine/core/SceneSystem.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace vehicle {

// Walkable ground of a scene for the driving AI, built once from the scene's static colliders (the
// floor and walls of a level) the first time a truck asks for a path.
class NavigationMesh : public engine::SceneSystem {
public:
    explicit NavigationMesh(engine::Scene& scene);
    ~NavigationMesh() override;
    static NavigationMesh& of(engine::Scene& scene);

    // Room a truck needs around it, in world units.
    float agentRadius = 1.6f;
    float agentHeight = 2.6f;

    // Builds (again) from the current static colliders; returns whether there is walkable ground.
    bool build();
    bool ready();
    // Corners from `from` to `to` along the ground (the last is `to` moved onto the mesh). False when no
    // route exists; `corners` then holds at most a straight line.
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    // A random point on the ground, from the game's random source.
    bool randomPoint(glm::vec3& out);
    int polygonCount() const;

private:
    struct Impl;
    engine::Scene& scene_;
    std::unique_ptr<Impl> impl_;
    bool attempted_ = false;
};

} // namespace vehicle
