#pragma once
#include "engine/core/Component.hpp"

#include <functional>

namespace engine {
class Button;
}

namespace game {

// A button whose reward comes only through a rewarded video: hidden when there is no services layer
// to show one, and not pressable while no video is loaded or `allowed` says the reward is used up.
class VideoOfferButton : public engine::Component {
public:
    std::function<bool()> allowed;

    void start() override;
    void update() override;

private:
    engine::Button* button_ = nullptr;
};

} // namespace game
