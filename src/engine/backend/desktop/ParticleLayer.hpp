#pragma once
#include "engine/backend/desktop/GlShader.hpp"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

// Smoke and fire drawn at half the scene's size each way, then laid over it: large soft puffs cost a
// software rasteriser more a pixel than anything else in a frame, and a quarter of their pixels looks
// the same. The layer holds the light the particles add (premultiplied) and, in its alpha, how much of
// the scene still shows through them; the scene's depth, taken at half size, keeps them behind what
// stands in front of them.
class ParticleLayer {
public:
    ParticleLayer() = default;
    ParticleLayer(const ParticleLayer&) = delete;
    ParticleLayer& operator=(const ParticleLayer&) = delete;
    ~ParticleLayer();

    // Starts the layer over the camera's `viewport` of the scene picture bound now, cleared only in
    // `area` (scene pixels, x, y, w, h from the bottom left) where the particles are, and binds it with
    // its own viewport. False where the scene cannot lend it its depth (the window's own framebuffer, a
    // multisampled picture): the particles are then drawn straight into the scene.
    bool begin(glm::ivec4 viewport, glm::ivec4 area);
    // Lays the layer over the scene picture it was begun on and binds that again, with the camera's
    // viewport and scissor.
    void finish();
    // The blending that draws a particle into the layer: over what is there, or added to it.
    static void blendInto(bool additive);

private:
    bool ensure(int width, int height);
    void release();

    GlShader composite_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0, emptyVao_ = 0;
    int width_ = 0, height_ = 0;
    // What begin() was given, and the part of the layer it covers.
    GLint sceneFbo_ = 0;
    glm::ivec4 viewport_{0}, area_{0};
    glm::ivec2 used_{0};
};

} // namespace engine
