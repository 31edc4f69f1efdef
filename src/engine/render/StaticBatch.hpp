#pragma once
#include <cstddef>

namespace engine {

class GameObject;

// Merges the still, solid scenery under a root into one mesh per material, so a level draws its walls,
// stands and dressing in a few draws instead of one a box. Built once, when the level is built.
//
// Only what cannot move or change is taken: a shown, enabled renderer of a solid (Lit or Unlit, opaque)
// material on an object that, like every object between it and the root, carries nothing but mesh
// filters, mesh renderers and colliders without a body. Anything scripted, animated, physical or
// hidden is left drawing on its own, as before. The originals keep their objects and colliders; only
// their renderers are switched off.
//
// Textures are mapped in object space, so pieces are merged only with others turned and scaled the
// same (the merged object takes that turn and scale): a face keeps its texture's direction and size.
// Pieces are also kept to cells of `kCell` metres, so the frustum still skips what is behind the camera.
class StaticBatch {
public:
    static constexpr float kCell = 160.0f;

    // Returns how many renderers were merged away.
    static size_t combine(GameObject& root);
};

} // namespace engine
