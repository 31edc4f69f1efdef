/*
 * Lets keys work buttons: key down presses the topmost reachable button listing that key, and key
 * up releases and clicks that same button. One slot per key remembers it between the two.
 */
#include "engine/ui/UiShortcuts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiEvents.hpp"
#include "engine/ui/UiFocus.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {
std::array<Button*, size_t(Key::Count)> held{};
} // namespace

Button* UiShortcuts::target(Key key) {
    auto order = UiEvents::drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = (*it)->gameObject().getComponent<Button>();
        // The reachability test comes last because it rebuilds the draw order for a hit test.
        if (b && std::find(b->shortcuts.begin(), b->shortcuts.end(), key) != b->shortcuts.end() && UiFocus::reachable(b))
            return b;
    }
    return nullptr;
}

void UiShortcuts::process() {
    for (size_t i = 0; i < held.size(); ++i) {
        Key key = Key(i);
        if (held[i] && !alive(held[i])) held[i] = nullptr;
        bool kept = false;
        if (Input::getKeyDown(key)) {
            held[i] = target(key);
            if (held[i]) held[i]->setPressed(true);
            kept = held[i] && held[i]->keepsShortcutKeys;
        }
        if (Input::getKeyUp(key) && held[i]) {
            // The slot is emptied, and keepsShortcutKeys read, before click(), whose handler may
            // destroy the button.
            Button* b = std::exchange(held[i], nullptr);
            b->setPressed(false);
            kept = kept || b->keepsShortcutKeys;
            // A dialog that opened meanwhile keeps what it covers, as it would from the pointer.
            if (UiFocus::reachable(b)) b->click();
        }
        // Applies just to frames where the key went down or up.
        if (kept) Input::claim(key);
    }
}

void UiShortcuts::reset() { held.fill(nullptr); }

} // namespace engine
