#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Scene;
}

namespace game {

// Tells the player, over the splash and the menu, that this run's progress will not be saved (a save
// store that is busy or cannot be written). Built only when that is so; lives on across scenes.
class SaveNotice : public engine::Component {
public:
    engine::GameObject* banner = nullptr;

    // Adds the notice to the scene when the store does not keep progress.
    static void buildIfNeeded(engine::Scene& scene);

    void start() override;
    void update() override;
};

} // namespace game
