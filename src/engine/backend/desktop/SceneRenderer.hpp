#pragma once
#include "engine/backend/desktop/GlShader.hpp"
#include "engine/backend/desktop/GpuMeshCache.hpp"
#include "engine/backend/desktop/GroundLightMap.hpp"
#include "engine/backend/desktop/ParticleLayer.hpp"
#include "engine/backend/desktop/SceneShaders.hpp"
#include "engine/backend/desktop/SkyNoise.hpp"
#include "engine/ui/RectTransform.hpp"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class GpuTextures;
class MeshRenderer;

// Draws the 3D world once per enabled camera, in depth order: the sky, lit meshes, transparent meshes,
// particles. A camera with a partial viewport draws as a picture-in-picture over the ones before it.
class SceneRenderer {
public:
    explicit SceneRenderer(GpuTextures& textures) : textures_(textures) {}
    bool init();
    // Draws into the bound framebuffer of this size. Returns the number of cameras drawn.
    int draw(int width, int height, long frame, bool particles);
    GpuMeshCache& meshes() { return meshes_; }
    // Rectangles of the canvas (y up, this size) that the interface covers solidly this frame: they
    // are closed to the 3D picture at the near plane, so nothing behind them is shaded.
    void hideUnder(const std::vector<UiRect>& rects, glm::vec2 canvas);
    // Leaves out the mesh renderers `skip` answers true for, and the sky (measuring what each kind of
    // draw costs); an empty function draws them all.
    void leaveOut(std::function<bool(const MeshRenderer&)> skip, bool sky) {
        skip_ = std::move(skip);
        skipSky_ = sky;
    }
    // The sun per pixel on textured surfaces (off: per vertex, the cheapest variants).
    void setPixelLighting(bool on) { pixelSun_ = on; }
    // Smoke and fire at half the scene's size each way (ParticleLayer), where the scene's picture allows.
    void setHalfSizeParticles(bool on) { halfSizeParticles_ = on; }
    // Draw calls and triangles of the last frame.
    int drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }
    // Cameras of the last frame whose particles went through the half-size layer.
    int layeredParticlePasses() const { return layeredPasses_; }
    const GroundLightMap& groundLight() const { return ground_; }
    // Program variants built so far (each is compiled the first time something needs it).
    size_t programVariants() const { return programs_.size(); }

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;
    };
    // One compiled variant of a mesh program, and the pass whose camera, light and fog it holds.
    struct Program {
        GlShader shader;
        long pass = -1;
    };
    void drawCamera(const Camera& cam, int width, int height, long frame, bool particles);
    void drawSky(const glm::mat4& viewProj, const glm::vec3& eye);
    // Writes the hidden rectangles into the depth buffer of a picture this size.
    void maskHidden(int width, int height);
    // Sorts the lights into the sun, baked and dynamic ones for this camera.
    void setupLights(const glm::vec3& eye, long frame);
    // The variant for a textured or a vertex-coloured item with this frame's lights, its camera,
    // light and fog values set.
    Program* program(bool textured);
    void drawItem(const Item& item);
    // Into the camera's viewport (x, y, w, h of the bound picture), through the half-size layer when on.
    void drawParticles(const glm::mat4& view, const glm::mat4& viewProj, const glm::vec3& eye, glm::ivec4 viewport);

    GpuTextures& textures_;
    GpuMeshCache meshes_;
    GroundLightMap ground_;
    ParticleLayer layer_;
    SkyNoise skyNoise_;
    // Textured surfaces lit per pixel, vertex-coloured models per vertex; keyed by their variant.
    std::map<int, std::unique_ptr<Program>> programs_;
    // The sky of each kind: day, night, dusk; each built when first drawn.
    std::array<GlShader, 3> skies_;
    GlShader particles_, depthOnly_;
    const GlShader* current_ = nullptr;
    bool mirrored_ = false;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0, hiddenVao_ = 0, hiddenVbo_ = 0;
    // Corners of the hidden rectangles' triangles in normalised device coordinates.
    std::vector<float> hidden_;
    size_t hiddenCapacity_ = 0;
    bool hiddenUploaded_ = false;
    size_t particleCapacity_ = 0;
    std::vector<Item> opaque_, transparent_, sky3d_;
    std::vector<float> particleData_;
    // What the programs are given for the pass being drawn.
    struct PassValues {
        long id = 0;
        glm::mat4 viewProj{1.0f};
        glm::vec3 eye{0.0f}, sunDir{0, -1, 0}, sunColor{0.0f};
        bool fog = false;
        int dynamicCount = 0;
        std::array<glm::vec4, shaders::kMaxDynamicLights> lightPos{}, lightColor{}, lightDir{};
    } pass_;
    bool pixelSun_ = true;
    bool halfSizeParticles_ = false;
    std::function<bool(const MeshRenderer&)> skip_;
    bool skipSky_ = false;
    int drawCalls_ = 0;
    long triangles_ = 0;
    int layeredPasses_ = 0;
};

} // namespace engine
