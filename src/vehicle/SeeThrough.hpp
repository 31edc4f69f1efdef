#pragma once
#include "engine/render/Material.hpp"

#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace vehicle {

// Draws whole objects (a truck, a prop) see-through while they stand between the chase camera and its
// truck: each frame names the objects in the way (`fade`), and `endFrame` gives back their own looks to
// those no longer named. Solid materials are swapped for see-through copies, made once per material.
class SeeThrough {
public:
    float alpha = 0.3f;

    void fade(engine::GameObject& object);
    void endFrame();
    // Every object back to its own looks at once.
    void clear();
    bool faded(const engine::GameObject& object) const;
    size_t fadedCount() const { return objects_.size(); }

private:
    struct Swap {
        engine::MeshRenderer* renderer;
        engine::MaterialPtr own;
    };
    struct Faded {
        engine::GameObject* object;
        std::vector<Swap> swaps;
        bool named;
    };
    const engine::MaterialPtr& copyOf(const engine::MaterialPtr& own);
    static void restore(Faded& f);

    std::vector<Faded> objects_;
    std::unordered_map<const engine::Material*, std::pair<engine::MaterialPtr, engine::MaterialPtr>> copies_;
};

} // namespace vehicle
