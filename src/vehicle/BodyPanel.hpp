#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <span>
#include <vector>

namespace engine {
class MeshFilter;
struct Collision;
} // namespace engine

namespace vehicle {

// A body part that drives with a coarse mesh (few triangles) and takes its dense dent grid the first time
// a dent reaches it. The dense mesh has the same shape and colours, so the swap itself does not show.
class BodyPanel : public engine::Component {
public:
    // Builds the dense mesh of this part.
    std::function<engine::MeshPtr()> makeDense;

    bool dense() const { return dense_; }
    // Puts the dense mesh in the part's MeshFilter; false when it already has it (or cannot).
    bool densify();

    // Before a dent of `filter`: a coarse panel that a contact comes within `radius` of turns dense, and
    // `original` (the undented vertices the dent code keeps) is taken again from the dense mesh. Parts
    // without a BodyPanel, and panels the hit does not reach, are left as they are.
    static void prepareForDent(engine::MeshFilter& filter, const engine::Collision& collision, float radius,
                               std::vector<glm::vec3>& original);

private:
    bool dense_ = false;
};

} // namespace vehicle
