#include "engine/ui/UiFocus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvents.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
Button* current = nullptr;

// Whether a click at the centre of the button would reach it.
bool reachable(Button* b) {
    if (!alive(b) || !b->isActiveAndEnabled() || !b->interactable) return false;
    auto* rt = b->gameObject().getComponent<RectTransform>();
    if (!rt) return false;
    UiRect r = rt->canvasRect();
    glm::vec2 size = RectTransform::canvasSize();
    glm::vec2 centre{(r.x + r.w * 0.5f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y};
    return UiEvents::buttonAt(centre) == b;
}

std::vector<Button*> candidates() {
    std::vector<Button*> out;
    for (Graphic* g : UiEvents::drawOrder()) {
        Button* b = g->gameObject().getComponent<Button>();
        if (b && std::find(out.begin(), out.end(), b) == out.end() && reachable(b)) out.push_back(b);
    }
    return out;
}
} // namespace

Button* UiFocus::focused() {
    if (current && !alive(current)) current = nullptr;
    return current;
}

void UiFocus::setFocused(Button* b) { current = b; }

void UiFocus::process() {
    if (current && !reachable(current)) current = nullptr;
    if (Input::getKeyDown(Key::Tab)) {
        auto list = candidates();
        if (list.empty()) {
            current = nullptr;
        } else {
            auto it = std::find(list.begin(), list.end(), current);
            current = (it == list.end() || it + 1 == list.end()) ? list.front() : *(it + 1);
        }
    }
    if (Input::getKeyDown(Key::Enter) && current) current->click();
}

void UiFocus::reset() { current = nullptr; }

} // namespace engine
