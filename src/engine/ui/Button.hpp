#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/MadeOrderList.hpp"
#include "engine/input/Input.hpp"

#include <functional>
#include <vector>

namespace engine {

class Image;

// A pressable widget. Clicks run the handlers in the order they were added, only while interactable.
class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = Color{0.55f, 0.55f, 0.55f, 0.6f};
    // The image that shows the pressed and disabled looks (the object's own Image when null).
    Image* targetGraphic = nullptr;
    // Keys that work this button like the pointer does (down presses it, up clicks it), when it is the
    // topmost reachable button with that key.
    std::vector<Key> shortcuts;
    // The shortcut keys stop here: the game's own key reading never sees a press that works this button
    // (an advert over the game, which the game under it does not hear).
    bool keepsShortcutKeys = false;
    // Held controls (pedals) opt out of the arrow-key focus: while one can be reached the arrows drive.
    bool focusable = true;
    // Takes the keyboard and gamepad focus when it comes into reach, that is when its screen or dialog
    // opens: the button that goes on or accepts, so Enter (gamepad A) works it at once.
    bool focusFirst = false;
    // A slider: while it has the focus, left and right (arrows, d-pad, stick) step it by -1 or +1 instead
    // of moving the focus, and Enter leaves it alone.
    std::function<void(int)> onStep;

    void addListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
    void removeAllListeners() { onClick_.clear(); }
    size_t listenerCount() const { return onClick_.size(); }

    // Runs the handlers if the button is interactable and shown. Returns whether it did.
    bool click();
    bool pressed() const { return pressed_; }
    void setPressed(bool p) { pressed_ = p; }
    Color tint() const;

    // Plays when any button is clicked (the game's click sound).
    static void setClickFeedback(std::function<void()> fn);

    // The buttons enabled on active objects, in the order they were made: the focus walks them and
    // the window tints their pictures.
    static const std::vector<Button*>& shown();

    void onEnable() override;
    void onDisable() override;
    // Engine internals: its place in shown().
    const long renderOrder = nextMadeOrder();

private:
    std::vector<std::function<void()>> onClick_;
    bool pressed_ = false;
};

} // namespace engine
