#pragma once
#include "game/presentation/UiKit.hpp"

namespace engine {
class GameObject;
class Scene;
}

namespace game {

// Places the services layer in the splash scene: the facade with its advert components and panels, the
// banners, the review manager and the analytics logger. Their settings come from services.json.
void buildServicesObjects(engine::Scene& scene);

// A cross-promotion icon with its install button: each showing promotes the next of our games.
engine::GameObject* buildCrossPromoIcon(engine::GameObject* parent, const ui::Place& place);

// The game's own privacy notice (ConsentScript and its dialog) under a canvas of the main menu.
engine::GameObject* buildConsentNotice(engine::GameObject* canvas);

} // namespace game
