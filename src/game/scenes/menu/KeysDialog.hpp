#pragma once
#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
class Text;
} // namespace engine

namespace game::mainmenu {

// The key list over the settings panel: each control with player 1's and player 2's keys (a key of
// nobody's in the first column) and its gamepad buttons. A key's
// button waits for the next key pressed and puts the control on it (Escape gives up); a key that
// already does something else is refused with a message; RESET TO DEFAULTS brings back the table's
// keys. Gamepad buttons are shown, not changed.
class KeysDialog : public engine::Component {
public:
    // The dialog, hidden; its CLOSE button and Escape / B hide it again.
    static engine::GameObject* build(engine::Scene& scene);

    void onEnable() override;
    void onDisable() override;
    void refresh();

private:
    void listen(size_t control, size_t slot);
    void take(size_t control, size_t slot, const std::string& keyName);
    void say(const std::string& text, bool refused);

    std::vector<std::vector<engine::Button*>> keys_;  // each control's key buttons
    engine::Text* message_ = nullptr;
    int waitingControl_ = -1, waitingSlot_ = -1;
};

} // namespace game::mainmenu
