#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Colours the health bar's fill from green when full to red when empty.
class HealthBarTint : public engine::Component {
public:
    void update() override;
};

} // namespace game
