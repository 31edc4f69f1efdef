#pragma once
#include "engine/backend/desktop/GlShader.hpp"
#include "engine/core/Color.hpp"
#include "engine/ui/RectTransform.hpp"

#include <glm/glm.hpp>

#include <array>
#include <unordered_map>
#include <vector>

namespace engine {

class Button;
class GpuTextures;
class Graphic;
class Image;
class Text;
class TextCache;

// Draws the interface over the 3D picture: the canvases' widgets in draw order (1280x720 reference
// canvas scaled to the picture), the immediate-mode gui commands, and the intro title card.
class UiRenderer {
public:
    UiRenderer(GpuTextures& textures, TextCache& text) : textures_(textures), text_(text) {}
    bool init();
    // Finds this frame's widgets in draw order and the buttons that tint them, for opaqueRects and
    // drawWidgets.
    void prepare();
    // Canvas rectangles (y up) that this frame's widgets cover with solid colour, kept clear of their
    // rounded corners and soft edges: the 3D picture under them never shows.
    std::vector<UiRect> opaqueRects() const;
    void begin(int width, int height);
    void drawWidgets(long frame, const Button* focused);
    void drawGui();
    void drawMovieCard();
    void end();

    // One quad of the batch, in canvas units (y up).
    struct Shape {
        float radius = 0.0f;
        float border = 0.0f;
        Color borderColor = Color::clear();
        int fillMode = 0; // 2 radial
        float fillAmount = 1.0f;
        int fillOrigin = 0;
    };

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hw, hh;
        float radius, border, fillMode, fillAmount;
        float br, bg, bb, ba;
        float fillOrigin, pad0, pad1, pad2;
    };
    void quad(const UiRect& r, glm::vec4 uv, const Color& c, GLuint tex, const Shape& s);
    void quad(const UiRect& r, glm::vec4 uv, const Color& c, GLuint tex) { quad(r, uv, c, tex, Shape{}); }
    // A quad with free corners (gui commands), corners in canvas units: bottom left, bottom right,
    // top right, top left.
    void quadCorners(const glm::vec2 corners[4], glm::vec4 uv, const Color& c, GLuint tex);
    // Flushes the batch when a quad needs another picture or program variant.
    void batchFor(GLuint tex, int variant);
    void flush();
    void drawImage(const Image& img, long frame);
    void drawText(const Text& t, long frame);
    float scaleOf(const Graphic& g) const;

    GpuTextures& textures_;
    TextCache& text_;
    // A program variant, built when first needed (null when it did not build), in use with this
    // pass's canvas set.
    GlShader* variant(int v);
    // Plain, rounded or bordered, radially filled.
    struct Variant {
        GlShader shader;
        long pass = -1;
    };
    std::array<Variant, 3> variants_;
    long pass_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> batch_;
    GLuint batchTex_ = 0;
    int batchVariant_ = 0;
    int width_ = 1, height_ = 1;
    glm::vec2 canvas_{1280, 720};
    float pxPerUnit_ = 1.0f;
    std::vector<Graphic*> order_;
    std::unordered_map<const Graphic*, const Button*> tintedBy_;
};

} // namespace engine
