#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Mesh.hpp"
#include "vehicle/PanelFaces.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {
class MeshFilter;
struct Collision;
} // namespace engine

namespace vehicle {

// A body part that drives with a coarse mesh (one quad a face of its dent grid) and takes the grid tile
// by tile, the first time a dent reaches each tile (see PanelFaces). The grid has the same shape and
// colours, so the change itself does not show, and what no hit came near keeps its few triangles.
class BodyPanel : public engine::Component {
public:
    // Builds the dense mesh of this part, the one its coarse mesh was tiled from.
    std::function<engine::MeshPtr()> makeDense;

    // Whether it has taken any of its grid, a tile or the whole.
    bool dense() const { return wholeGrid_ || faces_.denseTiles() > 0; }
    const PanelFaces& faces() const { return faces_; }
    // The part's vertices before any dent, in its mesh's present layout.
    std::vector<glm::vec3> restShape() const;

    // Before a dent of `filter`: the coarse tiles that a contact comes within `radius` of take their grid,
    // and the grid's new vertices are appended, undented, to `original` (the copy the dent code keeps),
    // which otherwise stays as it was. Parts without a BodyPanel, and tiles the hit does not reach, are
    // left as they are.
    static void prepareForDent(engine::MeshFilter& filter, const engine::Collision& collision, float radius,
                               std::vector<glm::vec3>& original);

private:
    // A part whose coarse mesh is not its dense one's tiles takes its whole grid at once.
    void takeWholeGrid(engine::MeshFilter& filter, engine::MeshPtr mesh, std::vector<glm::vec3>& original);

    bool wholeGrid_ = false; // its coarse mesh did not tile its grid, so it took all of it
    PanelFaces faces_;
};

} // namespace vehicle
