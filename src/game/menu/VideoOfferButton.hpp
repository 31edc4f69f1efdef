#pragma once
#include "engine/core/Component.hpp"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
}

namespace game {

// A button whose reward comes only through a rewarded video: hidden when there is no services layer
// to show one, and not pressable while no video is loaded or `allowed` says the reward is used up.
// While no video is loaded its caption says so.
class VideoOfferButton : public engine::Component {
public:
    static constexpr const char* kNoVideoText = "No video available right now";
    std::function<bool()> allowed;
    // The caption while a video is ready (the button's own, read at start).
    std::string caption;

    void start() override;
    void update() override;

private:
    engine::Button* button_ = nullptr;
    engine::Text* caption_ = nullptr;
    int captionSize_ = 0;
    bool captionShowsVideo_ = true;
};

} // namespace game
