#include "engine/backend/desktop/GroundLightMap.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Light.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

GroundLightMap::~GroundLightMap() {
    if (texture_) glDeleteTextures(1, &texture_);
}

glm::vec3 GroundLightMap::lightAt(const Light& light, const glm::vec3& lightPos, const glm::vec3& lightDir,
                                  const glm::vec3& point, const glm::vec3& n) {
    glm::vec3 d = lightPos - point;
    float dist = glm::length(d);
    glm::vec3 l = d / std::max(dist, 1e-4f);
    // Bright across most of the range, fading smoothly to nothing at its end.
    float x = dist / std::max(0.1f, light.range);
    float fall = std::clamp(1.0f - x * x, 0.0f, 1.0f);
    fall *= fall;
    if (light.type == LightType::Spot) {
        // A soft cone: full on its axis, half way out it starts to fade, nothing at its edge. That is what
        // draws a pool rather than a wash.
        float cutoff = std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f));
        float c = glm::dot(-l, lightDir);
        float t = std::clamp((c - cutoff) / std::max(1e-4f, (1.0f - cutoff) * 0.5f), 0.0f, 1.0f);
        fall *= t * t * (3.0f - 2.0f * t);
    }
    return glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity * fall * std::max(glm::dot(n, l), 0.0f);
}

void GroundLightMap::update(const std::vector<Light*>& lights, long frame) {
    dynamic_.clear();
    std::vector<const Light*> still;
    for (Light* l : lights) {
        Seen now;
        now.pos = l->transform().position();
        now.dir = l->transform().forward();
        now.color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        now.range = l->range;
        now.angle = l->spotAngle;
        now.type = int(l->type);
        // A light is baked from the frame it first shows: most never move, so a level's first frames
        // need no shader for many lights. One that moves or changes waits until it has held still
        // (a light that moves from the start costs one bake more).
        now.stillSince = frame - kStillFrames;
        auto [it, fresh] = seen_.try_emplace(l, now);
        Seen& s = it->second;
        if (!fresh && (!(s == now) || s.lastFrame < frame - 1)) {
            now.stillSince = frame;
            s = now;
        }
        s.lastFrame = frame;
        if (frame - s.stillSince >= kStillFrames)
            still.push_back(l);
        else
            dynamic_.push_back(l);
    }
    // Forget lights that went away (their address may come back as a new light).
    std::erase_if(seen_, [frame](const auto& e) { return e.second.lastFrame < frame; });

    std::vector<Seen> state;
    for (const Light* l : still) state.push_back(seen_[l]);
    bool same = still == bakedSet_ && state.size() == bakedState_.size();
    for (size_t i = 0; same && i < state.size(); ++i) same = state[i] == bakedState_[i];
    if (same) return;
    bakedSet_ = still;
    bakedState_ = state;
    bake(still);
}

void GroundLightMap::bake(const std::vector<const Light*>& lights) {
    baked_ = int(lights.size());
    ++bakes_;
    if (lights.empty()) return;
    // The ground the lights reach, capped so one far lamp does not stretch the picture too thin.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Light* l : lights) {
        glm::vec3 p = l->transform().position();
        lo = glm::min(lo, glm::vec2(p.x, p.z) - l->range);
        hi = glm::max(hi, glm::vec2(p.x, p.z) + l->range);
    }
    glm::vec2 size = glm::clamp(hi - lo, glm::vec2(1.0f), glm::vec2(400.0f));
    glm::vec2 centre = (lo + hi) * 0.5f;
    lo = centre - size * 0.5f;
    area_ = {lo.x, lo.y, 1.0f / size.x, 1.0f / size.y};

    std::vector<float> rgb(size_t(kSize) * kSize * 3, 0.0f);
    const glm::vec3 up(0, 1, 0);
    for (const Light* l : lights) {
        glm::vec3 p = l->transform().position(), dir = l->transform().forward();
        // Only the texels within its range.
        auto texel = [&](float world, float origin, float extent) { return (world - origin) / extent * float(kSize); };
        int x0 = std::max(0, int(texel(p.x - l->range, lo.x, size.x))), x1 = std::min(kSize - 1, int(texel(p.x + l->range, lo.x, size.x)) + 1);
        int z0 = std::max(0, int(texel(p.z - l->range, lo.y, size.y))), z1 = std::min(kSize - 1, int(texel(p.z + l->range, lo.y, size.y)) + 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                glm::vec3 at(lo.x + (float(x) + 0.5f) / float(kSize) * size.x, 0.0f, lo.y + (float(z) + 0.5f) / float(kSize) * size.y);
                glm::vec3 c = lightAt(*l, p, dir, at, up);
                float* px = &rgb[(size_t(z) * kSize + size_t(x)) * 3];
                px[0] += c.r, px[1] += c.g, px[2] += c.b;
            }
    }
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, kSize, kSize, 0, GL_RGB, GL_FLOAT, rgb.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine
