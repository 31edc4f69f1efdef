#pragma once
// A flat arena floor with four walls, for tests and benches that drive trucks.
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"

#include <glm/glm.hpp>

#include <string>

namespace testing_support {

inline engine::GameObject* staticBox(engine::Scene& scene, const std::string& name, glm::vec3 pos, glm::vec3 size) {
    scene.beginBatch();
    auto* o = scene.createObject(name);
    o->transform.localPosition = pos;
    o->addComponent<engine::BoxCollider>()->setSize(size);
    scene.endBatch();
    return o;
}

// Floor top at y = 0, walls `half` units out from the centre.
inline void buildArenaFloor(engine::Scene& scene, float half = 60.0f) {
    staticBox(scene, "Floor", {0, -0.5f, 0}, {half * 2 + 10, 1, half * 2 + 10});
    staticBox(scene, "WallN", {0, 2, half}, {half * 2, 4, 1});
    staticBox(scene, "WallS", {0, 2, -half}, {half * 2, 4, 1});
    staticBox(scene, "WallE", {half, 2, 0}, {1, 4, half * 2});
    staticBox(scene, "WallW", {-half, 2, 0}, {1, 4, half * 2});
}

} // namespace testing_support
