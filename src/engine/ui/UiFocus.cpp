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
// Where the focus was before something took it, latest last: where it goes back to.
std::vector<Button*> history;
// The focusFirst buttons that were in reach last frame, so one coming into reach is seen once.
std::vector<Button*> firstsInReach;
constexpr size_t kHistoryLength = 16;
// The shown buttons and whether each could be pressed, when the focus last looked at them.
std::vector<std::pair<Button*, bool>> shownButtons;

bool contains(const std::vector<Button*>& list, const Button* b) { return std::find(list.begin(), list.end(), b) != list.end(); }

glm::vec2 centreOf(Button* b) {
    UiRect r = b->gameObject().getComponent<RectTransform>()->canvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Whether a click at the button's centre would reach it; with `onScreen`, only where that centre is on
// the screen: nothing covers a card slid off the side, yet no pointer can get there, nor the focus.
bool reachableIn(Button* b, const std::vector<Graphic*>& order, bool onScreen) {
    if (!alive(b) || !b->isActiveAndEnabled() || !b->interactable) return false;
    auto* rt = b->gameObject().getComponent<RectTransform>();
    if (!rt) return false;
    UiRect r = rt->canvasRect();
    glm::vec2 size = RectTransform::canvasSize();
    glm::vec2 centre{(r.x + r.w * 0.5f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y};
    if (onScreen && (centre.x < 0.0f || centre.x > 1.0f || centre.y < 0.0f || centre.y > 1.0f)) return false;
    return UiEvents::buttonAt(centre, order) == b;
}

// What the focus can be on this frame: the reachable buttons in draw order, and whether a held control
// (a pedal) is among them, in which case the arrows drive.
struct Reach {
    std::vector<Button*> buttons;
    bool heldControl = false;
};

Reach inReach() {
    Reach reach;
    auto order = UiEvents::drawOrder();
    std::vector<Button*> seen;
    for (Graphic* g : order) {
        Button* b = g->gameObject().getComponent<Button>();
        if (!b || contains(seen, b)) continue;
        seen.push_back(b);
        if (!reachableIn(b, order, true)) continue;
        if (!b->focusable) reach.heldControl = true;
        else reach.buttons.push_back(b);
    }
    return reach;
}

// Whether the focus has to look at what is in reach this frame: a key that moves or uses it went down,
// a button was shown, hidden or made pressable or not, a focusFirst button is shown but not yet in
// reach (sliding in), or something has the focus that may have been covered. Otherwise (a level being
// driven) the walk over every widget is skipped.
bool worthALook() {
    std::vector<std::pair<Button*, bool>> now;
    bool pending = false;
    for (Button* b : Button::shown()) {
        now.push_back({b, b->interactable});
        pending = pending || (b->focusFirst && b->interactable && !contains(firstsInReach, b));
    }
    bool changed = now != shownButtons;
    shownButtons = std::move(now);
    for (Key k : {Key::Tab, Key::Enter, Key::Up, Key::Down, Key::Left, Key::Right, Key::StickUp, Key::StickDown, Key::StickLeft, Key::StickRight})
        if (Input::getKeyDown(k)) return true;
    return changed || pending || current;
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

// Whether two buttons' sides overlap across a push that way: the one is in line with the other.
bool inLine(Button* a, Button* b, glm::vec2 dir) {
    UiRect ra = a->gameObject().getComponent<RectTransform>()->canvasRect();
    UiRect rb = b->gameObject().getComponent<RectTransform>()->canvasRect();
    if (dir.x != 0.0f) return ra.y < rb.y + rb.h && rb.y < ra.y + ra.h;
    return ra.x < rb.x + rb.w && rb.x < ra.x + ra.w;
}

// The nearest button in that direction, favouring ones in line with the focused one: any in line
// comes before every one that is not, so a row of narrow buttons just below never draws a push along
// a row away from it, nor a button two rows down one that is a row down and a little aside.
Button* nearestToward(Button* from, glm::vec2 dir, const std::vector<Button*>& list) {
    glm::vec2 origin = centreOf(from);
    Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : list) {
        if (b == from) continue;
        glm::vec2 d = centreOf(b) - origin;
        float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        bool line = inLine(from, b, dir);
        // In line, the nearest row or column that way wins; out of line, the offset across weighs more.
        float score = along + (line ? 0.5f : 2.0f) * across;
        if ((line && !bestInLine) || (line == bestInLine && score < bestScore)) {
            bestScore = score;
            bestInLine = line;
            best = b;
        }
    }
    return best;
}

// Where a push lands when nothing has the focus: the top-left button of the topmost layer.
Button* firstInReadingOrder(const std::vector<Button*>& list) {
    return *std::min_element(list.begin(), list.end(), [](Button* a, Button* b) {
        glm::vec2 ca = centreOf(a), cb = centreOf(b);
        if (std::fabs(ca.y - cb.y) > 1.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
}

void remember(Button* b) {
    std::erase_if(history, [b](Button* h) { return h == b || !alive(h); });
    if (!b) return;
    history.push_back(b);
    if (history.size() > kHistoryLength) history.erase(history.begin());
}

// The latest button of the history that can be reached now; it and those after it leave the history.
Button* takeBack(const std::vector<Button*>& reachable) {
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!alive(*it) || !contains(reachable, *it)) continue;
        Button* b = *it;
        history.erase(std::prev(it.base()), history.end());
        return b;
    }
    return nullptr;
}

// Keeps the focus on something sensible as screens and dialogs come and go.
void follow(const Reach& reach) {
    Button* arrived = nullptr;
    std::vector<Button*> firsts;
    for (Button* b : reach.buttons) {
        if (!b->focusFirst) continue;
        firsts.push_back(b);
        if (!arrived && !contains(firstsInReach, b)) arrived = b;
    }
    firstsInReach = std::move(firsts);
    if (current && !contains(reach.buttons, current)) {
        Button* lost = current;
        current = nullptr;
        if (lost->isActiveAndEnabled()) {
            // Covered (a dialog opened over it) or out of reach for now: the focus comes back here.
            remember(lost);
        } else if (Button* back = takeBack(reach.buttons)) {
            // Its dialog closed or its screen went: back to where the focus was before.
            current = back;
            return;
        } else {
            remember(lost);
        }
    }
    // While a pedal can be reached the truck is driven: nothing takes the focus by itself.
    if (arrived && arrived != current && !reach.heldControl) {
        if (current) remember(current);
        current = arrived;
    }
}
} // namespace

bool UiFocus::reachable(Button* b) { return reachableIn(b, UiEvents::drawOrder(), false); }

Button* UiFocus::focused() {
    if (current && !alive(current)) current = nullptr;
    return current;
}

void UiFocus::setFocused(Button* b) { current = b; }

void UiFocus::process() {
    if (current && !alive(current)) current = nullptr;
    if (!worthALook()) return;
    Reach reach = inReach();
    follow(reach);
    glm::vec2 dir = pushedDirection();
    if (current && current->onStep && dir.y == 0.0f && dir.x != 0.0f) {
        current->onStep(dir.x > 0.0f ? 1 : -1);
        return;
    }
    if (Input::getKeyDown(Key::Tab) || dir != glm::vec2(0)) {
        const auto& list = reach.buttons;
        if (list.empty()) {
            current = nullptr;
        } else if (Input::getKeyDown(Key::Tab)) {
            auto it = std::find(list.begin(), list.end(), current);
            current = (it == list.end() || it + 1 == list.end()) ? list.front() : *(it + 1);
        } else if (!reach.heldControl) {
            // While a pedal can be reached the arrows and the stick drive the truck instead.
            if (!current)
                current = firstInReadingOrder(list);
            else if (Button* next = nearestToward(current, dir, list))
                current = next;
        }
    }
    // A slider answers its steps only: Enter must not set it from wherever the pointer rests.
    if (Input::getKeyDown(Key::Enter) && current && !current->onStep) current->click();
}

void UiFocus::reset() {
    current = nullptr;
    history.clear();
    firstsInReach.clear();
    shownButtons.clear();
}

} // namespace engine
