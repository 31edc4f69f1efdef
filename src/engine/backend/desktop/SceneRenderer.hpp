#pragma once
#include "engine/backend/desktop/GlShader.hpp"
#include "engine/backend/desktop/GpuMeshCache.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera;
class GpuTextures;
class MeshRenderer;
class ParticleEffect;
class Scene;

// Draws the 3D world once per enabled camera, in depth order: the sky, lit meshes, transparent meshes,
// particles. A camera with a partial viewport draws as a picture-in-picture over the ones before it.
class SceneRenderer {
public:
    explicit SceneRenderer(GpuTextures& textures) : textures_(textures) {}
    bool init();
    // Draws into the bound framebuffer of this size. Returns the number of cameras drawn.
    int draw(int width, int height, long frame, bool particles);
    GpuMeshCache& meshes() { return meshes_; }
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;
    };
    void drawCamera(const Camera& cam, int width, int height, long frame, bool particles);
    void drawSky(const glm::mat4& viewProj, const glm::vec3& eye);
    void setupLights(const glm::vec3& eye);
    // Camera, light and fog values of this camera on both mesh programs.
    void setFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye);
    void drawItem(const Item& item);
    void drawParticles(const glm::mat4& view, const glm::mat4& viewProj, const glm::vec3& eye);

    GpuTextures& textures_;
    GpuMeshCache meshes_;
    // Textured surfaces lit per pixel, vertex-coloured models lit per vertex.
    GlShader textured_, vertexLit_, sky_, particles_;
    GlShader* current_ = nullptr;
    bool mirrored_ = false;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleEffect*> effects_;
    std::vector<Item> opaque_, transparent_, sky3d_;
    std::vector<float> particleData_;
    int drawCalls_ = 0;
};

} // namespace engine
