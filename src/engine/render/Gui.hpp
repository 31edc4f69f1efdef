#pragma once
#include "engine/core/Color.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// The immediate-mode drawing pass: components draw from onGUI in screen pixels (origin top left, y
// down). Calls are recorded as commands that the window draws over the interface. One pass for the
// program: there is one window to draw it over.
namespace engine::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A picture of the renderer's procedural set, by name, with its size in pixels (0 x 0 when unknown).
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return !name.empty(); }
};
Texture texture(const std::string& name);

// The tint multiplied into everything drawn after it, until the pass ends.
void setColor(const Color& c);
Color color();

// The 2D transform applied to what is drawn (screen pixels); reset at the start of each pass.
glm::mat3 matrix();
void setMatrix(const glm::mat3& m);
// Turns what is drawn next by `degrees` (clockwise on screen) about a point in screen pixels.
void rotateAroundPivot(float degrees, glm::vec2 pivot);

// A group moves what is drawn inside it by its corner and clips it to its rectangle.
void beginGroup(const Rect& r);
void endGroup();

void drawTexture(const Rect& r, const Texture& t);

struct DrawCommand {
    std::string texture;
    // Rectangle before the matrix, groups applied.
    Rect rect;
    Color tint;
    glm::mat3 matrix{1.0f};
    // Screen rectangle the result is clipped to.
    Rect clip;
};
// What was drawn during the current frame's passes.
const std::vector<DrawCommand>& commands();

// Engine: called before each component's onGUI; the first call of a frame drops the last frame's commands.
void beginPass();
void reset();

} // namespace engine::gui
