#pragma once
#include "engine/core/Component.hpp"

#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Graphic;
} // namespace engine

namespace game {

// The HUD's on-screen driving controls on a desktop (pedals, steering, flip, repair, rear view). In
// `Auto` they show while the mouse or a touch drives them and fade out once the keyboard or a gamepad
// drives; the next click, or a pressed control, brings them back. A hidden control only goes
// see-through: it stays where it is and can still be reached, so its keys (R, C, the pedals') work
// as before and the arrows still drive rather than move a focus.
class OnScreenControls : public engine::Component {
public:
    enum class Show { Auto, Always, Never };
    Show show = Show::Auto;
    // The controls' objects; everything drawn under them fades together.
    std::vector<engine::GameObject*> controls;

    void start() override;
    void update() override;
    // 1 while shown, 0 once hidden, between during the fade.
    float shown() const { return shown_; }
    // Where Auto is heading: shown until the keyboard or a gamepad drives.
    bool wanted() const { return wanted_; }

private:
    static bool keyboardOrGamepadDrives();
    bool aControlIsPressed() const;
    void apply();

    std::vector<std::pair<engine::Graphic*, float>> graphics_; // each with its own alpha
    std::vector<engine::Button*> pointerButtons_;
    bool wanted_ = true;
    float shown_ = 1.0f;
    float applied_ = -1.0f;
};

} // namespace game
