#pragma once
#include "engine/input/InputBindings.hpp"

#include <string>
#include <vector>

namespace game {

// The keyboard keys on each control of the table (KeyList) as the player has set them: the table's
// own until changed in the key list. Saved in the prefs beside the other desktop settings (key
// "DesktopKeys", a JSON object of a control's id to its keys) and handed to the window at once.
class KeyBindings {
public:
    static constexpr const char* kPrefsKey = "DesktopKeys";

    // The keys the player may change on control `control` (KeyList::controls()'s index), in order:
    // the names the window gives their places ("Left", "W").
    static std::vector<std::string> keys(size_t control);
    // Puts key `keyName` in place `slot` of control `control`, saves and installs the keys. Returns
    // "" when done, or the message that says why it was refused (a key doing another thing already).
    static std::string rebind(size_t control, size_t slot, const std::string& keyName);
    // Back to the table's keys, and nothing saved.
    static void resetToDefaults();
    static bool changed();
    // At start: the saved keys (a saved value the key list could not have written is left out whole,
    // with a log line), handed to the window.
    static void applySaved();
    // Every binding as the window should read it: the table's, with the player's keys in place.
    static std::vector<engine::InputBinding> bindings();
    static void install();
};

} // namespace game
