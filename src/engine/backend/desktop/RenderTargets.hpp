#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// The frame's framebuffers: the 3D pass (at the preset's render scale, multisampled when asked), its
// resolve, and the full-size picture the interface is drawn onto, which is also what screenshots read.
// A 3D pass at full size without multisampling draws into the full-size picture itself.
class RenderTargets {
public:
    RenderTargets() = default;
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;
    ~RenderTargets();

    // Recreates what changed; returns false when the driver refuses a framebuffer.
    bool ensure(int width, int height, float renderScale, int samples);
    void bindScene();
    // Resolves and scales the 3D picture into the final one, then binds the final one.
    void finishScene();
    void bindFinal();
    // Copies the final picture to the window.
    void present(int windowWidth, int windowHeight);
    // The final picture, rows from the top, RGBA8.
    std::vector<uint8_t> readFinal() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    int samples() const { return samples_; }
    // The 3D pass draws into the final picture (no copy between them).
    bool sharesFinal() const { return sharesFinal_; }

private:
    void release();
    int width_ = 0, height_ = 0, sceneW_ = 0, sceneH_ = 0, samples_ = -1;
    bool sharesFinal_ = false;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    GLuint finalFbo_ = 0, finalColor_ = 0;
};

} // namespace engine
