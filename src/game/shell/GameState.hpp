#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Repairs missing level counters once per run and lives on across scenes.
class GameState : public engine::Component {
public:
    void awake() override;
    void onEnable() override;
};

} // namespace game
