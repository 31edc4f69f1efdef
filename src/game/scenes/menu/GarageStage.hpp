#pragma once
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game::mainmenu {

// A garage stage: floor, back wall with its roller door, spot lights, the container of models (child i
// is model i) and the garage camera.
struct GarageStage {
    engine::GameObject* root;
    engine::GameObject* stuff;
    engine::GameObject* container;
    engine::GameObject* camera;
    engine::GameObject* turntable;
};

GarageStage buildStage(engine::Scene& scene, const std::string& rootName, const std::string& stuffName,
                       const std::string& containerName, const std::string& cameraName, const std::string& slotPrefix,
                       glm::vec3 at, const std::function<void(engine::GameObject&, int)>& buildModel);

// The turntable shows the model three-quarters from the front, turning slowly; its name heads the
// garage's stats panel, beside the model, where no model's roof or head reaches it.
void showOnTurntable(const GarageStage& stage, engine::GameObject* statsPanel, const std::string& labelName,
                     std::vector<std::string> names, float startYaw);

} // namespace game::mainmenu
