#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

class Light;

// Point and spot lights that stay put (floodlights, lamps, fire baskets) are baked once into a picture
// of the light they throw on the ground, which the shaders read with one lookup instead of looping over
// lights per pixel. Lights that move or change (a wreck's flash) stay dynamic and are lit per vertex.
class GroundLightMap {
public:
    GroundLightMap() = default;
    GroundLightMap(const GroundLightMap&) = delete;
    GroundLightMap& operator=(const GroundLightMap&) = delete;
    ~GroundLightMap();

    // Sorts this frame's enabled point and spot lights into baked and dynamic ones, and bakes again
    // when the baked set changed.
    void update(const std::vector<Light*>& lights, long frame);
    // The dynamic lights, in the order given.
    const std::vector<Light*>& dynamicLights() const { return dynamic_; }
    bool active() const { return texture_ != 0 && baked_ > 0; }
    GLuint texture() const { return texture_; }
    // The ground area the picture covers: (min x, min z, 1 / width, 1 / depth).
    glm::vec4 area() const { return area_; }
    int bakes() const { return bakes_; }

    // What one light throws on a point with normal n; the shaders use the same falloff.
    static glm::vec3 lightAt(const Light& light, const glm::vec3& lightPos, const glm::vec3& lightDir,
                             const glm::vec3& point, const glm::vec3& n);

    static constexpr int kSize = 256;
    // Frames a light that moved or changed must hold still before it is baked again.
    static constexpr long kStillFrames = 3;

private:
    struct Seen {
        glm::vec3 pos{0.0f}, dir{0.0f}, color{0.0f};
        float range = 0, angle = 0;
        int type = 0;
        long stillSince = 0;
        long lastFrame = 0;
        bool operator==(const Seen& o) const {
            return pos == o.pos && dir == o.dir && color == o.color && range == o.range && angle == o.angle && type == o.type;
        }
    };
    void bake(const std::vector<const Light*>& lights);

    std::unordered_map<const Light*, Seen> seen_;
    std::vector<Light*> dynamic_;
    std::vector<const Light*> bakedSet_;
    std::vector<Seen> bakedState_;
    GLuint texture_ = 0;
    glm::vec4 area_{0.0f};
    int baked_ = 0;
    int bakes_ = 0;
};

} // namespace engine
