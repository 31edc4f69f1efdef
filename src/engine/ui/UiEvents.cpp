#include "engine/ui/UiEvents.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/KeyCapture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiShortcuts.hpp"

#include <algorithm>

namespace engine {
namespace {
// Held from pointer down to pointer up; the button may be destroyed in between, so process checks
// it before use.
Button* pressedButton = nullptr;

// Parents come before their children, which therefore draw on top; an inactive object hides its
// whole subtree.
void collect(GameObject* o, std::vector<Graphic*>& out) {
    if (!o->activeInHierarchy() || o->destroyed()) return;
    for (auto* g : o->getComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (auto* ch : o->children()) collect(ch, out);
}

void collectScene(Scene& s, std::vector<std::pair<int, GameObject*>>& canvases) {
    for (auto* root : s.roots()) {
        if (!root->activeInHierarchy()) continue;
        auto* c = root->getComponent<Canvas>();
        canvases.push_back({c ? c->sortOrder : 0, root});
    }
}
} // namespace

std::vector<Graphic*> UiEvents::drawOrder() {
    std::vector<std::pair<int, GameObject*>> roots;
    if (auto* s = SceneManager::activeScene()) collectScene(*s, roots);
    collectScene(SceneManager::persistentScene(), roots);
    // Stability matters: with equal sortOrder, persistent roots stay after the active scene's and
    // so lie on top.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Graphic*> out;
    for (auto& [_, r] : roots) collect(r, out);
    return out;
}

Button* UiEvents::buttonAt(glm::vec2 viewportPos) { return buttonAt(viewportPos, drawOrder()); }

Button* UiEvents::buttonAt(glm::vec2 viewportPos, const std::vector<Graphic*>& order) {
    auto size = RectTransform::canvasSize();
    glm::vec2 p{viewportPos.x * size.x, (1.0f - viewportPos.y) * size.y};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        auto* rt = g->gameObject().getComponent<RectTransform>();
        if (!rt || !rt->canvasRect().contains(p)) continue;
        auto* b = g->gameObject().getComponentInParent<Button>();
        if (b && b->isActiveAndEnabled() && b->interactable) return b;
        return nullptr; // blocked by a panel or a disabled button
    }
    return nullptr;
}

void UiEvents::process() {
    KeyCapture::process();
    if (pressedButton && !alive(pressedButton)) pressedButton = nullptr;
    if (Input::pointerDown()) {
        pressedButton = buttonAt(Input::pointerPosition());
        if (pressedButton) pressedButton->setPressed(true);
    }
    if (Input::pointerUp()) {
        Button* under = buttonAt(Input::pointerPosition());
        if (pressedButton) {
            pressedButton->setPressed(false);
            if (under == pressedButton) pressedButton->click();
        }
        pressedButton = nullptr;
    }
    UiShortcuts::process();
    UiFocus::process();
}

void UiEvents::reset() {
    pressedButton = nullptr;
    KeyCapture::cancel();
    UiShortcuts::reset();
    UiFocus::reset();
}

} // namespace engine
