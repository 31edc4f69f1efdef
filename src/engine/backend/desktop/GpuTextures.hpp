#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class Image;

// GL textures of the procedural pictures (by name) and of pictures decoded at run time.
class GpuTextures {
public:
    GpuTextures() = default;
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;
    ~GpuTextures();

    // 0 for a name the picture set does not know (logged once per name).
    GLuint named(const std::string& name);
    GLuint white();
    // The picture an Image carries in its pixels, re-uploaded when its version changes.
    GLuint image(const Image& img, long frame);
    // Returns how many entries were freed.
    int collect(long frame);
    void clear();

    static GLuint upload(int width, int height, const void* rgba, bool tiles, GLenum format = GL_RGBA);

private:
    struct Runtime {
        GLuint tex = 0;
        int version = -1;
        const void* data = nullptr;
        long lastUsed = 0;
    };
    std::unordered_map<std::string, GLuint> named_;
    std::unordered_map<const Image*, Runtime> images_;
};

} // namespace engine
