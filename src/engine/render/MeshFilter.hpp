#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Mesh.hpp"

namespace engine {

// Holds the mesh of an object. Each truck owns its own copies, so dents stay on one truck.
class MeshFilter : public Component {
public:
    MeshPtr mesh;
    void releaseResources() override { mesh.reset(); }
};

} // namespace engine
