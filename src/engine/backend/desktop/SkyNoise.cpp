#include "engine/backend/desktop/SkyNoise.hpp"

#include "engine/backend/desktop/SceneShaders.hpp"
#include "engine/core/Log.hpp"

#include <string>

namespace engine {
namespace {
const char* kNoiseVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Cells from -128 to 127 each way, where the clouds are seen, keep the values the sky hashed for them.
const char* kNoiseFragment = R"(
out vec4 outColor;
void main() {
    vec2 i = floor(gl_FragCoord.xy);
    i -= vec2(greaterThanEqual(i, vec2(128.0))) * 256.0;
    outColor = vec4(hash(vec3(i, 1.0)), 0.0, 0.0, 1.0);
}
)";
} // namespace

SkyNoise::~SkyNoise() {
    if (texture_) glDeleteTextures(1, &texture_);
}

GLuint SkyNoise::texture() {
    if (tried_) return texture_;
    tried_ = true;
    GlShader paint;
    if (!paint.build("sky noise", kNoiseVertex, (std::string("#version 330 core\n") + shaders::skyHash + kNoiseFragment).c_str())) return 0;
    GLint fbo = 0, viewport[4] = {}, scissor[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, kCells, kCells, 0, GL_RED, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    GLuint target = 0, vao = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glViewport(0, 0, kCells, kCells);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        paint.use();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vao);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(fbo));
    glDeleteFramebuffers(1, &target);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    if (!ok) {
        Log::warning("renderer: the sky's noise picture could not be painted; clouds are hashed per pixel");
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    return texture_;
}

} // namespace engine
