#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The splash scene's controller: starts the services layer, which opens the menu when its start-up
// advert step ends. Without the services layer it opens the menu itself.
class Splash : public engine::Component {
public:
    void onEnable() override;

private:
    bool started_ = false;
};

} // namespace game
