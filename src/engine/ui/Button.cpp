#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <exception>

namespace engine {
namespace {
std::function<void()>& feedback() {
    static std::function<void()> f;
    return f;
}

MadeOrderList<Button>& shownList() {
    // Never freed: a scene torn down with the other statics at exit still leaves it safely.
    static auto* list = new MadeOrderList<Button>;
    return *list;
}
} // namespace

const std::vector<Button*>& Button::shown() { return shownList().members(); }
void Button::onEnable() { shownList().join(this); }
void Button::onDisable() { shownList().leave(this); }

void Button::setClickFeedback(std::function<void()> fn) { feedback() = std::move(fn); }

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Looping over a copy lets a handler add or clear listeners without invalidating the
    // iteration.
    auto handlers = onClick_;
    for (auto& h : handlers) {
        try {
            h();
        } catch (const std::exception& e) {
            // The remaining handlers and the feedback still run after this.
            Log::error("button '" + gameObject().name + "' handler failed: " + e.what());
        }
    }
    if (feedback()) feedback()();
    return true;
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

} // namespace engine
