#pragma once
#include "engine/backend/desktop/GlShader.hpp"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// Where a frame is drawn: the 3D pass (at the preset's render scale, multisampled when asked) and
// the full-size picture the interface goes on. That picture is the window's own back buffer, so
// nothing is copied between the interface and the swap; a capture (screenshots, tests) draws the
// frame again into a picture of its own that can be read back. A 3D pass at full size without
// multisampling draws straight into the full-size picture where the window has a depth buffer; any
// other pass draws into a picture of its own, scaled up or copied in by one triangle.
class RenderTargets {
public:
    RenderTargets() = default;
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;
    ~RenderTargets();

    // `windowDepth`: the window has a depth buffer, so a full-size pass without multisampling draws
    // straight into it; without one it draws into a picture of its own, copied in.
    void init(bool windowDepth);
    // Recreates what changed; returns false when the driver refuses a framebuffer.
    bool ensure(int width, int height, float renderScale, int samples);
    // Until endCapture, frames go to a picture of their own instead of the window.
    bool beginCapture();
    void endCapture();
    void bindScene();
    // Resolves and scales the 3D picture into the full-size one, then binds that.
    void finishScene();
    void bindFinal();
    // The captured picture, rows from the top, RGBA8.
    std::vector<uint8_t> readCapture() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    int samples() const { return samples_; }
    // The 3D pass draws into the full-size picture (no copy between them).
    bool sharesFinal() const { return sceneFbo_ == 0; }

private:
    void release();
    void releaseCapture();
    // The scaling program, or false when the driver cannot build it (a framebuffer blit scales then).
    bool upscaleReady();
    GLuint finalFbo() const { return capturing_ ? captureFbo_ : 0; }
    int width_ = 0, height_ = 0, sceneW_ = 0, sceneH_ = 0, samples_ = -1;
    // 0 while the 3D pass draws into the full-size picture.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, sceneTexture_ = 0;
    // The single-sampled picture that is scaled up: the scene's own colour, or its resolve.
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    bool capturing_ = false;
    GLuint captureFbo_ = 0, captureColor_ = 0, captureDepth_ = 0;
    GlShader upscale_;
    bool windowDepth_ = true;
    GLuint emptyVao_ = 0;
};

} // namespace engine
