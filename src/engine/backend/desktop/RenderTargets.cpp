#include "engine/backend/desktop/RenderTargets.hpp"

#include "engine/backend/desktop/DriverClock.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool complete(const char* what) {
    GLenum s = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (s != GL_FRAMEBUFFER_COMPLETE) {
        Log::error(std::string("renderer: ") + what + " framebuffer incomplete (" + std::to_string(s) + ")");
        return false;
    }
    return true;
}
} // namespace

RenderTargets::~RenderTargets() { release(); }

void RenderTargets::release() {
    GLuint fbos[] = {sceneFbo_, resolveFbo_, finalFbo_};
    glDeleteFramebuffers(3, fbos);
    GLuint rbos[] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, rbos);
    GLuint texs[] = {resolveColor_, finalColor_};
    glDeleteTextures(2, texs);
    sceneFbo_ = resolveFbo_ = finalFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = finalColor_ = 0;
}

bool RenderTargets::ensure(int width, int height, float renderScale, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    if (samples == 1) samples = 0;
    int sw = std::max(1, int(std::lround(width * std::clamp(renderScale, 0.25f, 1.0f))));
    int sh = std::max(1, int(std::lround(height * std::clamp(renderScale, 0.25f, 1.0f))));
    if (width == width_ && height == height_ && sw == sceneW_ && sh == sceneH_ && samples == samples_) return true;
    release();
    width_ = width, height_ = height, sceneW_ = sw, sceneH_ = sh, samples_ = samples;
    // A full-size picture without multisampling is drawn straight into the final one: a whole
    // screen's colour buffer and a copy a frame fewer.
    sharesFinal_ = samples == 0 && sw == width && sh == height;

    auto colourTexture = [](GLuint& tex, int w, int h) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    };
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (sharesFinal_) {
        colourTexture(finalColor_, width, height);
    } else {
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, sw, sh);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    }
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, sw, sh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool ok = complete("scene");

    if (samples > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        colourTexture(resolveColor_, sw, sh);
        ok = complete("resolve") && ok;
    }
    glGenFramebuffers(1, &finalFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    if (sharesFinal_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor_, 0);
    else
        colourTexture(finalColor_, width, height);
    ok = complete("final") && ok;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void RenderTargets::bindScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneW_, sceneH_);
}

void RenderTargets::finishScene() {
    DriverClock::Scope gl;
    if (sharesFinal_) {
        bindFinal();
        return;
    }
    GLuint source = sceneFbo_;
    if (samples_ > 0) {
        // A multisampled picture resolves at its own size before it can be scaled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo_);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      sceneW_ == width_ && sceneH_ == height_ ? GL_NEAREST : GL_LINEAR);
    bindFinal();
}

void RenderTargets::bindFinal() {
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTargets::present(int windowWidth, int windowHeight) {
    DriverClock::Scope gl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> RenderTargets::readFinal() const {
    std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4);
    if (px.empty()) return px;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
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
