#pragma once
#include "engine/backend/desktop/GlShader.hpp"

#include <epoxy/gl.h>

namespace engine {

// The clouds' random value of each whole cell of the sky's noise, 256 cells each way (repeating), as a
// float picture: a cloud pixel then reads two filtered lookups instead of hashing eight cell corners,
// which a software rasteriser pays for on every pixel of the sky. Painted once by the driver with the
// sky's own hash, so the clouds come out as they did.
class SkyNoise {
public:
    static constexpr int kCells = 256;
    SkyNoise() = default;
    SkyNoise(const SkyNoise&) = delete;
    SkyNoise& operator=(const SkyNoise&) = delete;
    ~SkyNoise();
    // The picture, painted on first use; 0 where the driver cannot paint it. Leaves the framebuffer
    // viewport and scissor as they were.
    GLuint texture();

private:
    GLuint texture_ = 0;
    bool tried_ = false;
};

} // namespace engine
