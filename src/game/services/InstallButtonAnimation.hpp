#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The same gentle pulse as the promotion icons, for an install button.
class InstallButtonAnimation : public engine::Component {
public:
    float scale = 1.0f;
    bool tempFlag = false;

    void update() override;
    void onDisable() override;
};

} // namespace game
