/*
 * Uploads RGBA pixels as mipmapped GL textures and keeps them in two caches: one by picture name,
 * held until clear(), and one by Image address, whose entries collect() drops once they go unused.
 * named() and image() look in their cache first and call upload() on a miss. image() stamps its
 * entry with the frame number and collect() measures age against that stamp, so both need the same
 * counter. The GL context must still be current when the destructor runs.
 */
#include "engine/backend/desktop/GpuTextures.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

GpuTextures::~GpuTextures() { clear(); }

void GpuTextures::clear() {
    for (auto& [_, t] : named_)
        if (t) glDeleteTextures(1, &t);
    for (auto& [_, r] : images_) glDeleteTextures(1, &r.tex);
    named_.clear();
    images_.clear();
}

GLuint GpuTextures::upload(int width, int height, const void* rgba, bool tiles, GLenum format) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

GLuint GpuTextures::named(const std::string& name) {
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    GLuint t = 0;
    if (const Picture* p = TextureLibrary::pixels(name)) {
        t = upload(p->width, p->height, p->rgba.data(), p->tiles);
        // GL keeps its own copy (and its mipmaps); another window paints them again.
        TextureLibrary::dropPixels(name);
    } else
        Log::error("renderer: no picture named '" + name + "'; drawing a flat colour");
    // A 0 is stored too, so an unknown name is looked up and logged once, until clear().
    named_[name] = t;
    return t;
}

GLuint GpuTextures::white() { return named("white"); }

GLuint GpuTextures::image(const Image& img, long frame) {
    // A 64 x 64 picture needs 16384 bytes; with fewer, no entry is made.
    if (img.pixelWidth <= 0 || img.pixelHeight <= 0 ||
        img.pixels.size() < size_t(img.pixelWidth) * size_t(img.pixelHeight) * 4)
        return 0;
    auto& r = images_[&img];
    r.lastUsed = frame;
    // The data pointer also catches a replaced pixel buffer whose version number happens to match.
    if (r.tex && r.version == img.pixelsVersion && r.data == img.pixels.data()) return r.tex;
    if (r.tex) glDeleteTextures(1, &r.tex);
    r.tex = upload(img.pixelWidth, img.pixelHeight, img.pixels.data(), false);
    r.version = img.pixelsVersion;
    r.data = img.pixels.data();
    return r.tex;
}

int GpuTextures::collect(long frame) {
    int freed = 0;
    for (auto it = images_.begin(); it != images_.end();) {
        // An entry last used in frame 100 survives frame 220 and goes in frame 221.
        if (frame - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.tex);
            it = images_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

} // namespace engine
