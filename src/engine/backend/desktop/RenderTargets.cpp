/*
 * Manages the framebuffers a frame passes through: a scene buffer that may be smaller or
 * multisampled, a resolve buffer when it is both, and the full-size final target. ensure() sets
 * the sizes and has to come first; then bindScene() precedes the drawing, and finishScene() brings
 * the result to the final target and leaves that bound. A handle of 0 means the stage is not
 * needed, and the later steps branch on it. A capture adds a full-size buffer, which readCapture()
 * must read before endCapture() frees it.
 */
#include "engine/backend/desktop/RenderTargets.hpp"

#include "engine/backend/desktop/DriverClock.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Checks whichever framebuffer is bound at the moment, so callers bind and attach first.
bool complete(const char* what) {
    GLenum s = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (s != GL_FRAMEBUFFER_COMPLETE) {
        Log::error(std::string("renderer: ") + what + " framebuffer incomplete (" + std::to_string(s) + ")");
        return false;
    }
    return true;
}

// Allocates storage without pixels and attaches it to the bound framebuffer. The linear minifying
// filter matters: GL's default expects mipmaps, and this texture has none.
GLuint colourTexture(int w, int h) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return tex;
}

// Also attaches to the bound framebuffer. With 0 samples the storage is an ordinary single-sample
// one.
GLuint renderbuffer(GLenum attachment, GLenum format, int samples, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
    return rb;
}

// One triangle over the whole picture; the smaller picture is filtered up by the texture unit.
const char* kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main() { outColor = texture(uScene, vUv); }
)";
} // namespace

RenderTargets::~RenderTargets() {
    release();
    releaseCapture();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void RenderTargets::init(bool windowDepth) {
    windowDepth_ = windowDepth;
    glGenVertexArrays(1, &emptyVao_);
}

// A failed build is not repeated; finishScene() then falls back to a blit.
bool RenderTargets::upscaleReady() {
    // Built when a frame is first scaled or copied in (a software rasteriser keeps megabytes of state
    // per program); tried once.
    if (!upscale_.tried()) {
        if (upscale_.build("upscale", kUpscaleVertex, kUpscaleFragment)) {
            upscale_.use();
            upscale_.set("uScene", 0);
        }
    }
    return upscale_.ready();
}

// GL ignores the name 0 when deleting, so stages that were never built need no check. Zeroing the
// handles afterwards is what tells bindScene() and finishScene() that they are gone.
void RenderTargets::release() {
    GLuint fbos[] = {sceneFbo_, resolveFbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint rbos[] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, rbos);
    GLuint texs[] = {sceneTexture_, resolveColor_};
    glDeleteTextures(2, texs);
    sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = sceneTexture_ = resolveColor_ = 0;
}

void RenderTargets::releaseCapture() {
    glDeleteFramebuffers(1, &captureFbo_);
    GLuint rbos[] = {captureColor_, captureDepth_};
    glDeleteRenderbuffers(2, rbos);
    captureFbo_ = captureColor_ = captureDepth_ = 0;
}

// Can be called every frame: the request is clamped first and then compared with the current
// sizes, so nothing is rebuilt while the effective values stay the same.
bool RenderTargets::ensure(int width, int height, float renderScale, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    // One sample smooths nothing, so it takes the plain path.
    if (samples == 1) samples = 0;
    // A 1366 x 768 window at scale 0.75 gets a 1025 x 576 scene. The scale is held between 0.25
    // and 1, and neither side falls below one pixel.
    int sw = std::max(1, int(std::lround(width * std::clamp(renderScale, 0.25f, 1.0f))));
    int sh = std::max(1, int(std::lround(height * std::clamp(renderScale, 0.25f, 1.0f))));
    if (width == width_ && height == height_ && sw == sceneW_ && sh == sceneH_ && samples == samples_) return true;
    release();
    width_ = width, height_ = height, sceneW_ = sw, sceneH_ = sh, samples_ = samples;
    const bool scaled = sw != width || sh != height;
    // A full-size picture without multisampling is drawn straight into the full-size one, where the
    // window has the depth buffer for it.
    if (samples == 0 && !scaled && windowDepth_) return true;

    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // Multisampled colour is only ever blitted, so a renderbuffer will do. Single-sample colour is
    // read by the upscale shader and has to be a texture.
    if (samples > 0)
        sceneColor_ = renderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, sw, sh);
    else
        sceneTexture_ = colourTexture(sw, sh);
    // Depth uses the same sample count as colour; a mismatch would leave the framebuffer
    // incomplete.
    sceneDepth_ = renderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, sw, sh);
    bool ok = complete("scene");
    if (samples > 0 && scaled) {
        // A multisampled picture resolves at its own size before it can be scaled.
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        resolveColor_ = colourTexture(sw, sh);
        // The check stands before ok so that it runs, and logs, even when the scene buffer has
        // already failed.
        ok = complete("resolve") && ok;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Uses the full size set by ensure(), without multisampling, so glReadPixels can read it directly.
bool RenderTargets::beginCapture() {
    releaseCapture();
    glGenFramebuffers(1, &captureFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, captureFbo_);
    captureColor_ = renderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width_, height_);
    captureDepth_ = renderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0, width_, height_);
    capturing_ = complete("capture");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A failed attempt frees its partial buffers, and readCapture() then returns nothing.
    if (!capturing_) releaseCapture();
    return capturing_;
}

void RenderTargets::endCapture() {
    capturing_ = false;
    // A capture is rare: its picture is not kept between them.
    releaseCapture();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::bindScene() {
    // Without a scene buffer the scene goes straight into the final target; ensure() allows that
    // only when both sizes are equal.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_ ? sceneFbo_ : finalFbo());
    glViewport(0, 0, sceneW_, sceneH_);
}

void RenderTargets::finishScene() {
    DriverClock::Scope gl;
    if (!sceneFbo_) {
        bindFinal();
        return;
    }
    const bool scaled = sceneW_ != width_ || sceneH_ != height_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? resolveFbo_ : finalFbo());
        // GL demands equal rectangles when resolving samples, so scaling has to wait for a second
        // step. At full size this blit already delivers the finished picture.
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    bindFinal();
    // Full size through a picture of its own (the window has no depth buffer) is copied in by the same
    // triangle, which samples every pixel at its centre.
    if (!scaled && samples_ > 0) return;
    const GLuint source = samples_ > 0 ? resolveFbo_ : sceneFbo_;
    if (!upscaleReady()) {
        // bindFinal() has left the final target bound for drawing, so only the read side changes.
        // The source is single-sample here, which is what permits stretching with a linear filter.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        bindFinal();
        return;
    }
    // Any of these tests could drop or blend parts of the triangle. They are not switched back on,
    // so whatever draws next has to set the state it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    upscale_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, samples_ > 0 ? resolveColor_ : sceneTexture_);
    glBindVertexArray(emptyVao_);
    // The shader builds the corners (-1,-1), (3,-1) and (-1,3) from the vertex number, and the
    // part on screen spans 0 to 1 in vUv. No vertex buffer is needed, but a core profile still
    // wants a vertex array bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void RenderTargets::bindFinal() {
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo());
    glViewport(0, 0, width_, height_);
}

std::vector<uint8_t> RenderTargets::readCapture() const {
    std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4);
    if (px.empty() || !capturing_) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, captureFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps each row with its mirror in place: with 5 rows, 0 and 4 trade, then 1 and 3, and the
    // middle row stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &px[size_t(y) * row];
        uint8_t* b = &px[size_t(height_ - 1 - y) * row];
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
    return px;
}

} // namespace engine
