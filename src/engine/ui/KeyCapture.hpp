#pragma once
#include <functional>
#include <string>

namespace engine {

// Takes the next keyboard key pressed whole, for a control being rebound: its name (Input::keyNameDown)
// goes to the taker, and nothing else sees that press (no focus move, shortcut or game key).
class KeyCapture {
public:
    static void begin(std::function<void(const std::string& keyName)> taker);
    static void cancel();
    static bool active();
    // Hands this frame's key over, if one went down (called first in the UI's event handling).
    static void process();
};

} // namespace engine
