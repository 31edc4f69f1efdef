#include "engine/backend/desktop/UiRenderer.hpp"

#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/backend/desktop/GpuTextures.hpp"
#include "engine/backend/desktop/TextCache.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/MoviePlayer.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/render/Gui.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEvents.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Each quad takes the cheapest of three program variants (UI_SHAPE 0 a plain picture or text, 1 rounded
// corners or a border, 2 a radial fill too): a software rasteriser runs every branch of a shader on
// every pixel, and text and pictures are most of the interface.
const char* kVertex = R"(
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aBorder;
layout(location = 5) in vec4 aFill;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vShape;
out vec4 vBorder;
out vec4 vFill;
void main() {
    vUv = aPosUv.zw;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vBorder = aBorder;
    vFill = aFill;
    gl_Position = uProj * vec4(aPosUv.xy, 0.0, 1.0);
}
)";

// The shape is a signed distance to a rounded box, negative inside, with vLocal holding the offset
// from the centre and the half size. For half size 50 by 20 and radius 10, the point (50, 0) gives
// q = (10, -10) and d = 0, so the edge is half covered and is smoothed over one pixel. The border
// is the band from d = 0 down to -border. For the radial fill, a point straight to the right lies
// a quarter turn from the top, so with origin 2 it is reached at an amount of 0.25.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vShape;
in vec4 vBorder;
in vec4 vFill;
uniform sampler2D uTex;
uniform float uUnitsPerPixel;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
#if UI_SHAPE > 0
    float radius = vShape.x;
    float border = vShape.y;
    if (radius > 0.0 || border > 0.0) {
        vec2 q = abs(vLocal.xy) - vLocal.zw + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float aa = uUnitsPerPixel;
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        if (border > 0.0 && vBorder.a > 0.0) {
            float band = clamp(0.5 - (-d - border) / aa, 0.0, 1.0);
            c = mix(c, vBorder, band);
        }
        c.a *= inside;
    }
#endif
#if UI_SHAPE > 1
    {
        // Radial fill, clockwise from the origin side (0 bottom, 1 right, 2 top, 3 left).
        float start = vFill.x < 0.5 ? -1.5707963 : vFill.x < 1.5 ? 0.0 : vFill.x < 2.5 ? 1.5707963 : 3.14159265;
        float ang = mod(start - atan(vLocal.y, vLocal.x), 6.2831853);
        if (ang > vShape.w * 6.2831853) discard;
    }
#endif
    outColor = c;
}
)";

// Scale of the widget from its own and its ancestors' RectTransforms (tweens grow and shrink them).
float accumulatedScale(const GameObject& o) {
    // The smaller of the two axes counts and its sign is dropped, so a mirrored widget keeps a
    // positive scale. A parent at 0.5 with a child at 0.8 gives 0.4; objects without a
    // RectTransform leave the product as it is.
    float s = 1.0f;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) s *= std::min(std::fabs(rt->scale.x), std::fabs(rt->scale.y));
    return s;
}

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

bool UiRenderer::init() {
    // The plain variant now, so a driver that cannot build the interface shows at start; the others
    // when a quad first needs them (a software rasteriser keeps megabytes of state for each, and a
    // level's HUD has no radial fill).
    bool ok = variant(0) != nullptr;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A vertex is six groups of four floats, one for each input of kVertex. The order here, in the
    // shader and in the initialisers of quad and quadCorners must stay the same.
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(size_t(i) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    return ok;
}

void UiRenderer::begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    canvas_ = RectTransform::canvasSize();
    // The width alone sets the scale, and the lower bound of 1 above keeps it above zero for an
    // empty window.
    pxPerUnit_ = float(width_) / canvas_.x;
    // A new pass number makes each variant send its projection and pixel size again on its first
    // use, since the window may have changed.
    ++pass_;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors, so the target's alpha gathers coverage instead of being
    // multiplied by the source alpha a second time.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width_, height_);
    batchTex_ = 0;
}

// The flush comes first because the last batch still needs blending.
void UiRenderer::end() {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Builds the variant on first use and leaves its program bound. A build that failed counts as
// tried, so it is not repeated on every flush; the caller gets null instead.
GlShader* UiRenderer::variant(int v) {
    Variant& slot = variants_[size_t(v)];
    if (!slot.shader.tried()) {
        std::string head = "#version 330 core\n#define UI_SHAPE " + std::to_string(v) + "\n";
        std::string name = "ui/" + std::to_string(v);
        slot.shader.build(name.c_str(), (head + kVertex).c_str(), (head + kFragment).c_str());
    }
    if (!slot.shader.ready()) return nullptr;
    slot.shader.use();
    // Uniform values stay with their program, so once per pass is enough.
    if (slot.pass != pass_) {
        slot.pass = pass_;
        slot.shader.set("uProj", glm::ortho(0.0f, canvas_.x, 0.0f, canvas_.y));
        slot.shader.set("uUnitsPerPixel", 1.0f / pxPerUnit_);
        slot.shader.set("uTex", 0);
    }
    return &slot.shader;
}

void UiRenderer::flush() {
    if (batch_.empty()) return;
    // Without a program the quads are dropped; kept, they would pile up and mix with the next
    // batch.
    if (!variant(batchVariant_)) {
        batch_.clear();
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Grows to twice the need, so 300 vertices make room for 600 and slightly fuller batches reuse
    // the storage.
    if (batch_.size() > capacity_) {
        capacity_ = batch_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(batch_.size() * sizeof(Vertex)), batch_.data());
    glBindTexture(GL_TEXTURE_2D, batchTex_ ? batchTex_ : textures_.white());
    {
        DriverClock::Scope gl;
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size()));
    }
    glBindVertexArray(0);
    batch_.clear();
}

// There is no depth test, so later quads must cover earlier ones. The waiting quads are therefore
// drawn before the texture or variant changes, even if the same pair comes back right after.
void UiRenderer::batchFor(GLuint tex, int variant) {
    if (tex == batchTex_ && variant == batchVariant_) return;
    flush();
    batchTex_ = tex;
    batchVariant_ = variant;
}

void UiRenderer::quad(const UiRect& r, glm::vec4 uv, const Color& c, GLuint tex, const Shape& s) {
    if (r.w <= 0.0f || r.h <= 0.0f || c.a <= 0.0f) return;
    if (!tex) tex = textures_.white();
    // A radial fill needs variant 2 even with square corners; a radius or border alone needs
    // variant 1. Keeping plain quads at 0 spares them the shape code.
    batchFor(tex, s.fillMode == 2 ? 2 : s.radius > 0.0f || s.border > 0.0f ? 1 : 0);
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // A radius above half the shorter side would break the distance formula: a 300 by 40 bar with
    // radius 50 gets 20 and becomes a pill.
    float radius = std::min({s.radius, hw, hh});
    auto v = [&](float x, float y, float u, float vv) {
        return Vertex{x, y, u, vv, c.r, c.g, c.b, c.a, x - (r.x + hw), y - (r.y + hh), hw, hh,
                      radius, s.border, float(s.fillMode), s.fillAmount,
                      s.borderColor.r, s.borderColor.g, s.borderColor.b, s.borderColor.a, float(s.fillOrigin), 0, 0, 0};
    };
    // uv: u0, v0 (bottom), u1, v1 (top).
    Vertex a = v(r.x, r.y, uv.x, uv.y), b = v(r.x + r.w, r.y, uv.z, uv.y);
    Vertex cc = v(r.x + r.w, r.y + r.h, uv.z, uv.w), d = v(r.x, r.y + r.h, uv.x, uv.w);
    batch_.insert(batch_.end(), {a, b, cc, a, cc, d});
}

// Corners come as bottom left, bottom right, top right, top left, and may be rotated or skewed.
// Variant 0 ignores the shape values, so they are only filler here.
void UiRenderer::quadCorners(const glm::vec2 k[4], glm::vec4 uv, const Color& c, GLuint tex) {
    if (c.a <= 0.0f) return;
    if (!tex) tex = textures_.white();
    batchFor(tex, 0);
    auto v = [&](glm::vec2 p, float u, float vv) {
        return Vertex{p.x, p.y, u, vv, c.r, c.g, c.b, c.a, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    Vertex a = v(k[0], uv.x, uv.y), b = v(k[1], uv.z, uv.y), cc = v(k[2], uv.z, uv.w), d = v(k[3], uv.x, uv.w);
    batch_.insert(batch_.end(), {a, b, cc, a, cc, d});
}

void UiRenderer::prepare() {
    tintedBy_.clear();
    for (auto* b : Button::shown()) {
        const Graphic* target = b->targetGraphic;
        if (!target) target = b->gameObject().getComponent<Image>();
        if (target) tintedBy_[target] = b;
    }
    order_ = UiEvents::drawOrder();
}

// Returns canvas rectangles that are certainly covered; whatever is in doubt is left out, as a
// wrong one would hide visible picture. Needs the lists from prepare.
std::vector<UiRect> UiRenderer::opaqueRects() const {
    // Far enough inside the edge that neither the edge's smoothing nor the scaled-up 3D picture's
    // filtering reaches what is hidden.
    constexpr float kMargin = 3.0f;
    std::vector<UiRect> out;
    for (const Graphic* g : order_) {
        auto* img = dynamic_cast<const Image*>(g);
        // Pictures may have see-through parts; fills cut their rectangle.
        if (!img || !img->sprite.empty() || img->pixelWidth > 0 || img->filled) continue;
        Color c = img->color;
        if (auto it = tintedBy_.find(img); it != tintedBy_.end()) c = multiply(c, it->second->tint());
        if (c.a < 1.0f) continue;
        auto* rt = img->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        UiRect r = rt->canvasRect();
        float scale = accumulatedScale(img->gameObject());
        float edge = kMargin;
        // A see-through border replaces the fill along the edge, so its width, worked out as in
        // drawImage, is cut off too.
        if (img->borderColor.a > 0.0f && img->borderColor.a < 1.0f) edge += 2.0f * std::max(scale, 0.5f);
        float radius = std::min({img->cornerRadius * scale, r.w * 0.5f, r.h * 0.5f});
        auto add = [&](float x0, float y0, float x1, float y1) {
            UiRect k{x0 + edge, y0 + edge, x1 - x0 - 2 * edge, y1 - y0 - 2 * edge};
            if (k.w > 0.0f && k.h > 0.0f) out.push_back(k);
        };
        // A rounded panel covers the cross between its corners.
        add(r.x, r.y + radius, r.x + r.w, r.y + r.h - radius);
        // A 200 by 100 panel with radius 20 and edge 3 gives 194 by 54 across and 154 by 94
        // upright.
        if (radius > 0.0f) add(r.x + radius, r.y, r.x + r.w - radius, r.y + r.h);
    }
    return out;
}

void UiRenderer::drawWidgets(long frame, const Button* focused) {
    for (Graphic* g : order_) {
        if (auto* img = dynamic_cast<Image*>(g))
            drawImage(*img, frame);
        else if (auto* t = dynamic_cast<Text*>(g))
            drawText(*t, frame);
    }
    // The focused button may have been destroyed since it was chosen, so alive is asked before
    // anything is read from it.
    if (focused && alive(focused) && focused->isActiveAndEnabled()) {
        if (auto* rt = focused->gameObject().getComponent<RectTransform>()) {
            UiRect r = rt->canvasRect();
            float grow = 5.0f;
            UiRect ring{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
            Shape s;
            s.radius = std::min(ring.h * 0.5f, 26.0f);
            s.border = 3.0f;
            s.borderColor = Color{1.0f, 1.0f, 1.0f, 0.95f};
            // quad skips a fill with zero alpha, border included, so the ring has an almost
            // invisible one. The ring starts 5 units out and is 3 thick, which leaves a gap of 2
            // around the button.
            quad(ring, {0, 0, 1, 1}, Color{1, 1, 1, 0.001f}, 0, s);
        }
    }
}

void UiRenderer::drawImage(const Image& img, long frame) {
    auto* rt = img.gameObject().getComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->canvasRect();
    Color c = img.color;
    if (auto it = tintedBy_.find(&img); it != tintedBy_.end()) c = multiply(c, it->second->tint());
    if (c.a <= 0.0f) return;

    GLuint tex = textures_.image(img, frame);
    // With neither an own texture nor a sprite name, tex stays 0 and quad uses the white texture,
    // giving a flat colour.
    if (!tex && !img.sprite.empty()) tex = textures_.named(img.sprite);

    Shape s;
    float scale = accumulatedScale(img.gameObject());
    s.radius = img.cornerRadius * scale;
    if (img.borderColor.a > 0.0f) {
        // The border shrinks with the widget but stops at 1 unit, so it does not vanish during a
        // tween.
        s.border = 2.0f * std::max(scale, 0.5f);
        s.borderColor = img.borderColor;
        s.borderColor.a *= c.a;
    }
    // Pictures have rows from the top; the canvas has y up.
    glm::vec4 uv{0, 1, 1, 0};
    if (img.filled) {
        float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            // The covered part keeps rounded ends, so a draining bar stays a pill.
            UiRect part = r;
            part.w = r.w * f;
            if (img.fillOrigin == 1) part.x = r.x + r.w - part.w;
            // The picture is cut, not squeezed: at a quarter full from the right, a 200 wide bar
            // draws its last 50 units with u from 0.75 to 1.
            float u0 = (part.x - r.x) / r.w, u1 = (part.x + part.w - r.x) / r.w;
            quad(part, {u0, 1, u1, 0}, c, tex, s);
            return;
        }
        case FillMethod::Vertical: {
            UiRect part = r;
            part.h = r.h * f;
            if (img.fillOrigin == 1) part.y = r.y + r.h - part.h;
            // v runs down while y runs up, so 0.3 filled from the bottom takes v from 1 to 0.7,
            // the lowest part of the picture.
            float v0 = 1.0f - (part.y - r.y) / r.h, v1 = 1.0f - (part.y + part.h - r.y) / r.h;
            quad(part, {0, v0, 1, v1}, c, tex, s);
            return;
        }
        // The rectangle stays whole here, and the shader discards the pixels beyond the angle.
        case FillMethod::Radial360:
            s.fillMode = 2;
            s.fillAmount = f;
            s.fillOrigin = img.fillOrigin;
            break;
        }
    }
    quad(r, uv, c, tex, s);
}

float UiRenderer::scaleOf(const Graphic& g) const { return accumulatedScale(g.gameObject()); }

void UiRenderer::drawText(const Text& t, long frame) {
    auto* rt = t.gameObject().getComponent<RectTransform>();
    if (!rt || t.text.empty() || t.color.a <= 0.0f) return;
    UiRect r = rt->canvasRect();
    float scale = scaleOf(t);
    if (scale < 0.02f) return;
    // Lay out at the unscaled size, then stretch with the widget's scale about its centre.
    UiRect base{r.x + r.w * 0.5f - r.w / scale * 0.5f, r.y + r.h * 0.5f - r.h / scale * 0.5f, r.w / scale, r.h / scale};
    int h = 1;
    switch (t.alignment) {
    case TextAlign::UpperLeft: case TextAlign::MiddleLeft: case TextAlign::LowerLeft: h = 0; break;
    case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight: h = 2; break;
    default: h = 1;
    }
    int v = 1;
    switch (t.alignment) {
    case TextAlign::UpperLeft: case TextAlign::UpperCenter: case TextAlign::UpperRight: v = 2; break;
    case TextAlign::LowerLeft: case TextAlign::LowerCenter: case TextAlign::LowerRight: v = 0; break;
    default: v = 1;
    }
    TextCache::Request req;
    req.text = Translation::of(t.text);
    req.pixelSize = int(std::lround(float(t.fontSize) * pxPerUnit_));
    req.bold = t.bold;
    req.rich = t.richText;
    req.wrapWidth = int(std::ceil(base.w * pxPerUnit_)) + 2;
    req.align = h;
    // A word wider than the box, or lines taller than it, shrink the text until it fits.
    const TextBlock* block = text_.fit(req, req.wrapWidth, int(std::ceil(base.h * pxPerUnit_)) + 2, frame);
    if (!block) return;
    float bw = float(block->width) / pxPerUnit_, bh = float(block->height) / pxPerUnit_;
    float x = h == 0 ? base.x : h == 1 ? base.x + (base.w - bw) * 0.5f : base.x + base.w - bw;
    float y = v == 2 ? base.y + base.h - bh : v == 1 ? base.y + (base.h - bh) * 0.5f : base.y;
    // Whole pixels keep small text crisp.
    x = std::round(x * pxPerUnit_) / pxPerUnit_;
    y = std::round(y * pxPerUnit_) / pxPerUnit_;
    glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    auto scaled = [&](float px, float py, float w, float hh) {
        return UiRect{centre.x + (px - centre.x) * scale, centre.y + (py - centre.y) * scale, w * scale, hh * scale};
    };
    if (t.shadow) {
        float off = std::max(1.0f, float(t.fontSize) * 0.06f);
        quad(scaled(x + off, y - off, bw, bh), {0, 1, 1, 0}, Color{0, 0, 0, 0.5f * t.color.a}, block->texture);
    }
    quad(scaled(x, y, bw, bh), {0, 1, 1, 0}, t.color, block->texture);
}

void UiRenderer::drawGui() {
    const auto& cmds = gui::commands();
    if (cmds.empty()) return;
    // Waiting widget quads must be drawn before the scissor is on, or the first clip rectangle
    // would cut them.
    flush();
    glEnable(GL_SCISSOR_TEST);
    float sx = float(width_) / float(std::max(1, Screen::width()));
    float sy = float(height_) / float(std::max(1, Screen::height()));
    for (const auto& c : cmds) {
        glm::vec2 px[4] = {{c.rect.x, c.rect.y + c.rect.height},
                           {c.rect.x + c.rect.width, c.rect.y + c.rect.height},
                           {c.rect.x + c.rect.width, c.rect.y},
                           {c.rect.x, c.rect.y}};
        glm::vec2 k[4];
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p = glm::vec2(c.matrix * glm::vec3(px[i], 1.0f));
            // Screen pixels (y down) to canvas units (y up).
            k[i] = {p.x * sx / pxPerUnit_, canvas_.y - p.y * sy / pxPerUnit_};
        }
        int x0 = int(std::floor(c.clip.x * sx)), y0 = int(std::floor(c.clip.y * sy));
        int w = int(std::ceil(c.clip.width * sx)), h = int(std::ceil(c.clip.height * sy));
        // The scissor counts from the bottom: in a target 1080 high, a clip at y 100 with height
        // 50 starts at 930. A negative size would be a GL error and leave the previous rectangle
        // in force, hence the lower bound.
        glScissor(x0, height_ - y0 - h, std::max(0, w), std::max(0, h));
        // Rows of pictures start at the top: the top-left corner (k[3]) takes v = 0.
        quadCorners(k, {0, 1, 1, 0}, c.tint, textures_.named(c.texture));
        // The scissor applies when the draw call is made, so each command is drawn before the next
        // one moves it.
        flush();
    }
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::drawMovieCard() {
    if (!MoviePlayer::isPlaying()) return;
    flush();
    float p = std::clamp(MoviePlayer::progress(), 0.0f, 1.0f);
    float fade = std::min({1.0f, p * 5.0f, (1.0f - p) * 5.0f});
    quad({0, 0, canvas_.x, canvas_.y}, {0, 0, 1, 1}, Color::black(), 0);
    glm::vec2 mid = canvas_ * 0.5f;
    TextCache::Request req;
    req.text = MoviePlayer::title().empty() ? "Brakestorm" : Translation::of(MoviePlayer::title());
    req.pixelSize = int(std::lround(84.0f * pxPerUnit_));
    req.bold = true;
    req.rich = false;
    if (const TextBlock* b = text_.get(req, 0)) {
        float bw = float(b->width) / pxPerUnit_, bh = float(b->height) / pxPerUnit_;
        float grow = 1.0f + 0.06f * p;
        UiRect r{mid.x - bw * grow * 0.5f, mid.y - bh * grow * 0.5f + 20.0f, bw * grow, bh * grow};
        quad(r, {0, 1, 1, 0}, Color{1.0f, 0.62f, 0.15f, fade}, b->texture);
    }
    // A stripe that sweeps across under the title.
    float len = 520.0f * std::min(1.0f, p * 2.0f);
    quad({mid.x - len * 0.5f, mid.y - 50.0f, len, 6.0f}, {0, 0, 1, 1}, Color{1, 1, 1, fade * 0.8f}, 0);
    flush();
}

} // namespace engine
