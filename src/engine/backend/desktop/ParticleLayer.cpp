#include "engine/backend/desktop/ParticleLayer.hpp"

#include "engine/backend/desktop/DriverClock.hpp"

#include <algorithm>

namespace engine {
namespace {
// One triangle over the camera's viewport, reading the part of the layer it filled.
const char* kCompositeVertex = R"(#version 330 core
uniform vec2 uUsed;
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = (p * 0.5 + 0.5) * uUsed;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 outColor;
void main() { outColor = texture(uLayer, vUv); }
)";
} // namespace

ParticleLayer::~ParticleLayer() {
    release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void ParticleLayer::release() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ParticleLayer::ensure(int width, int height) {
    if (fbo_ && width <= width_ && height <= height_) return true;
    release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    // The scene pictures' depth format: a depth blit needs both alike.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) release();
    width_ = ok ? width : 0;
    height_ = ok ? height : 0;
    return ok;
}

bool ParticleLayer::begin(glm::ivec4 viewport, glm::ivec4 area) {
    if (!composite_.tried()) {
        // Built the first time particles show (a software rasteriser keeps megabytes of state a program).
        if (composite_.build("particle layer", kCompositeVertex, kCompositeFragment)) {
            composite_.use();
            composite_.set("uLayer", 0);
        }
        glGenVertexArrays(1, &emptyVao_);
    }
    if (!composite_.ready() || area.z <= 0 || area.w <= 0) return false;
    GLint scene = 0, samples = 0, depthType = GL_NONE;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &scene);
    if (scene == 0) return false;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    if (samples > 0 || depthType == GL_NONE) return false;
    const glm::ivec2 used{(viewport.z + 1) / 2, (viewport.w + 1) / 2};
    if (!ensure(std::max(used.x, width_), std::max(used.y, height_))) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(scene));
        return false;
    }
    sceneFbo_ = scene;
    viewport_ = viewport;
    area_ = area;
    used_ = used;
    // The area in the layer's pixels, a pixel more each way for the filtering.
    const glm::ivec2 from{std::max(0, (area.x - viewport.x) / 2 - 1), std::max(0, (area.y - viewport.y) / 2 - 1)};
    const glm::ivec2 to{std::min(used.x, (area.x + area.z - viewport.x + 1) / 2 + 1), std::min(used.y, (area.y + area.w - viewport.y + 1) / 2 + 1)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(scene));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    {
        DriverClock::Scope gl;
        glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w, 0, 0, used.x, used.y,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, used.x, used.y);
    // Nothing added yet, and all of the scene showing through.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void ParticleLayer::blendInto(bool additive) {
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
}

void ParticleLayer::finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(sceneFbo_));
    glViewport(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
    glScissor(area_.x, area_.y, area_.z, area_.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The scene shows through by the layer's alpha, and the particles' light goes on top.
    glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
    composite_.use();
    composite_.set("uUsed", glm::vec2(float(used_.x) / float(width_), float(used_.y) / float(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(emptyVao_);
    {
        DriverClock::Scope gl;
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glScissor(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
}

} // namespace engine
