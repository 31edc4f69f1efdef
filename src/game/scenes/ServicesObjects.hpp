#pragma once

namespace engine {
class GameObject;
class Scene;
}

namespace game {

// Places the services layer in the splash scene: the facade with its advert components and panels, the
// banners, the review manager and the analytics logger. Their settings come from services.json.
void buildServicesObjects(engine::Scene& scene);

// The game's own privacy notice (ConsentScript and its dialog) under a canvas of the main menu.
engine::GameObject* buildConsentNotice(engine::GameObject* canvas);

} // namespace game
