#include "engine/ui/UiFocus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvents.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {
Button* current = nullptr;

glm::vec2 centreOf(Button* b) {
    UiRect r = b->gameObject().getComponent<RectTransform>()->canvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Reachable buttons in draw order; `heldControlReachable` tells whether a pedal-like one is among them.
std::vector<Button*> candidates(bool& heldControlReachable) {
    std::vector<Button*> out;
    heldControlReachable = false;
    for (Graphic* g : UiEvents::drawOrder()) {
        Button* b = g->gameObject().getComponent<Button>();
        if (!b || std::find(out.begin(), out.end(), b) != out.end() || !UiFocus::reachable(b)) continue;
        if (!b->focusable) {
            heldControlReachable = true;
            continue;
        }
        out.push_back(b);
    }
    return out;
}

// Canvas direction (y up) of the arrow or stick push this frame, or zero.
glm::vec2 pushedDirection() {
    auto any = [](Key a, Key b) { return Input::getKeyDown(a) || Input::getKeyDown(b); };
    if (any(Key::Up, Key::StickUp)) return {0, 1};
    if (any(Key::Down, Key::StickDown)) return {0, -1};
    if (any(Key::Left, Key::StickLeft)) return {-1, 0};
    if (any(Key::Right, Key::StickRight)) return {1, 0};
    return {0, 0};
}

// The nearest button in that direction, favouring ones in line with the focused one.
Button* nearestToward(Button* from, glm::vec2 dir, const std::vector<Button*>& list) {
    glm::vec2 origin = centreOf(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : list) {
        if (b == from) continue;
        glm::vec2 d = centreOf(b) - origin;
        float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

// Where the focus lands when nothing has it yet: the top-left button of the topmost layer.
Button* firstInReadingOrder(const std::vector<Button*>& list) {
    return *std::min_element(list.begin(), list.end(), [](Button* a, Button* b) {
        glm::vec2 ca = centreOf(a), cb = centreOf(b);
        if (std::fabs(ca.y - cb.y) > 1.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
}
} // namespace

bool UiFocus::reachable(Button* b) {
    if (!alive(b) || !b->isActiveAndEnabled() || !b->interactable) return false;
    auto* rt = b->gameObject().getComponent<RectTransform>();
    if (!rt) return false;
    UiRect r = rt->canvasRect();
    glm::vec2 size = RectTransform::canvasSize();
    glm::vec2 centre{(r.x + r.w * 0.5f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y};
    return UiEvents::buttonAt(centre) == b;
}

Button* UiFocus::focused() {
    if (current && !alive(current)) current = nullptr;
    return current;
}

void UiFocus::setFocused(Button* b) { current = b; }

void UiFocus::process() {
    if (current && !reachable(current)) current = nullptr;
    glm::vec2 dir = pushedDirection();
    if (Input::getKeyDown(Key::Tab) || dir != glm::vec2(0)) {
        bool driving = false;
        auto list = candidates(driving);
        if (list.empty()) {
            current = nullptr;
        } else if (Input::getKeyDown(Key::Tab)) {
            auto it = std::find(list.begin(), list.end(), current);
            current = (it == list.end() || it + 1 == list.end()) ? list.front() : *(it + 1);
        } else if (!driving) {
            // While a pedal can be reached the arrows and the stick drive the truck instead.
            if (!current)
                current = firstInReadingOrder(list);
            else if (Button* next = nearestToward(current, dir, list))
                current = next;
        }
    }
    if (Input::getKeyDown(Key::Enter) && current) current->click();
}

void UiFocus::reset() { current = nullptr; }

} // namespace engine
