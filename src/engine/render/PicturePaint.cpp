/*
 * Renders pictures in code: paint calls a shader at each pixel centre, and the distance functions,
 * negative inside a shape, give that shader values which cover turns into opacity. Nothing here
 * keeps shared state, so shapes combine by min (either) and max (both) before cover is applied.
 */
#include "engine/render/PicturePaint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

float cover(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

float sdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
float sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round) {
    glm::vec2 q = glm::abs(p - c) - half + round;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips for each edge that the point's level line crosses on one side, so an odd count
        // leaves s at -1, inside, for either winding.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Picture paint(int w, int h, const Shader& fn) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(size_t(w) * size_t(h) * 4);
    float px = 1.0f / float(std::max(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clamped here because shaders may add coverages past 1, which would not fit a byte.
            Rgba c = glm::clamp(fn({(float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)}, px), 0.0f, 1.0f);
            uint8_t* o = &p.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) o[k] = uint8_t(std::lround(c[k] * 255.0f));
        }
    return p;
}

Rgba over(Rgba top, Rgba bottom) {
    float a = top.a + bottom.a * (1 - top.a);
    // Two clear layers would divide by zero below.
    if (a <= 0) return Rgba(0);
    glm::vec3 c = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1 - top.a)) / a;
    return Rgba(c, a);
}

} // namespace engine
