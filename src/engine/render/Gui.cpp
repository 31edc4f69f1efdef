/*
 * Records textured rectangles as draw commands, using one shared state for the tint, matrix, group
 * stack and command list. beginPass resets the first three but keeps the commands, so several
 * passes in one frame add to the same list. The list is emptied by the first recording or reading
 * call that sees a new frame number.
 */
#include "engine/render/Gui.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace engine::gui {
namespace {
struct State {
    Color tint = Color::white();
    glm::mat3 matrix{1.0f};
    std::vector<Rect> groups;
    std::vector<DrawCommand> commands;
    long frame = -1;
    bool warnedUnbalanced = false;
};
State& state() {
    static State s;
    return s;
}
ResetHook guiReset([] { reset(); });

Rect screenRect() { return {0, 0, float(Screen::width()), float(Screen::height())}; }

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap get size zero, never negative: x 0 to 10 against x 20 to 30
    // gives x0 = 20 and a width of max(0, 10 - 20) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void dropStaleFrame() {
    State& s = state();
    if (s.frame != Time::frameCount()) {
        s.commands.clear();
        s.frame = Time::frameCount();
    }
}
} // namespace

Texture texture(const std::string& name) {
    Texture t{name, 0, 0};
    if (auto* pic = TextureLibrary::find(name)) {
        t.width = pic->width;
        t.height = pic->height;
    }
    return t;
}

void setColor(const Color& c) { state().tint = c; }
Color color() { return state().tint; }

glm::mat3 matrix() { return state().matrix; }
void setMatrix(const glm::mat3& m) { state().matrix = m; }

void rotateAroundPivot(float degrees, glm::vec2 pivot) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    // Column-major: translate(pivot) * rotate * translate(-pivot). With y pointing down, a positive
    // angle turns clockwise.
    glm::mat3 toPivot(1.0f), rot(1.0f), back(1.0f);
    toPivot[2] = glm::vec3(pivot, 1.0f);
    back[2] = glm::vec3(-pivot, 1.0f);
    rot[0] = glm::vec3(c, s, 0.0f);
    rot[1] = glm::vec3(-s, c, 0.0f);
    // Multiplying on the left applies this turn after the matrix already set, so the pivot is a
    // point in the already transformed picture.
    state().matrix = toPivot * rot * back * state().matrix;
}

void beginGroup(const Rect& r) {
    State& s = state();
    Rect parent = s.groups.empty() ? Rect{0, 0, 0, 0} : s.groups.back();
    // Groups are stored in absolute pixels: one at x 10 inside one at x 100 is kept as 110, so
    // drawing adds only the innermost corner.
    s.groups.push_back({parent.x + r.x, parent.y + r.y, r.width, r.height});
}

void endGroup() {
    State& s = state();
    if (s.groups.empty()) {
        if (!s.warnedUnbalanced) Log::error("gui: endGroup without beginGroup");
        s.warnedUnbalanced = true;
        return;
    }
    s.groups.pop_back();
}

void drawTexture(const Rect& r, const Texture& t) {
    if (!t) return;
    dropStaleFrame();
    State& s = state();
    DrawCommand cmd;
    cmd.texture = t.name;
    cmd.tint = s.tint;
    cmd.matrix = s.matrix;
    cmd.rect = r;
    cmd.clip = screenRect();
    // A group keeps its full size even where it sticks out of its parent, so the clip has to be
    // cut by every open group.
    for (auto& g : s.groups) cmd.clip = intersect(cmd.clip, g);
    if (!s.groups.empty()) {
        cmd.rect.x += s.groups.back().x;
        cmd.rect.y += s.groups.back().y;
    }
    s.commands.push_back(std::move(cmd));
}

const std::vector<DrawCommand>& commands() {
    dropStaleFrame();
    return state().commands;
}

void beginPass() {
    dropStaleFrame();
    State& s = state();
    s.tint = Color::white();
    s.matrix = glm::mat3(1.0f);
    s.groups.clear();
}

void reset() { state() = State{}; }

} // namespace engine::gui
