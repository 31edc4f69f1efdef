#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Mesh.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
class Wiring;
}

namespace vehicle {

// The body of a truck small on screen, in one mesh: its parts as they are, dents included, with the
// dense tiles of the dent grid cut coarser (PanelFaces::middleIndices). It follows the parts while it
// is drawn: after a dent or a repair it is built again from their meshes, in the same frame; while its
// renderer is off (the truck near, or no window at all) the dents wait until it is drawn, and it is
// first built the first frame it is drawn. Sits beside
// the parts, on an object of the body, with a MeshFilter and a MeshRenderer of its own; the level of
// detail that turns the renderer on must come before it in the frame.
class CoarseBody : public engine::Component {
public:
    std::vector<engine::MeshFilter*> parts;

    void start() override;
    void lateUpdate() override;
    // Builds the mesh again if a part's mesh changed since the last build.
    void refresh();

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void rebuild(engine::Mesh& out) const;
    struct Seen {
        const engine::Mesh* mesh = nullptr;
        uint64_t version = 0;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen_;
    engine::MeshRenderer* renderer_ = nullptr;
};

} // namespace vehicle
