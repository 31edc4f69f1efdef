#include "engine/backend/desktop/SceneRenderer.hpp"

#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/backend/desktop/GpuTextures.hpp"
#include "engine/backend/desktop/SceneShaders.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/RenderSettings.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The six clip planes in world space, taken as sums and differences of the matrix's rows;
// transposing makes those rows reachable as columns. Dividing by the length of the normal turns
// the plane equation into a true distance, which the comparison with a radius in visible() relies
// on.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. With radius 2, a centre 1.5
    // behind a plane is kept and one 2.5 behind is dropped. A sphere near a corner can pass while
    // being outside, which costs a draw but loses nothing from the picture.
    bool visible(const glm::vec3& c, float r) const {
        for (auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The longest of the three transformed axes. Under a scale of (1, 3, 1) a bounding sphere has to
// grow by 3 to still enclose the mesh, so the largest factor is the one that counts.
float maxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}
} // namespace

// Returns whether the particle program was built; the buffers and vertex arrays are created either
// way. Storage for both buffers is allocated later, by the first draw that outgrows the recorded
// capacity.
bool SceneRenderer::init() {
    // The mesh programs, skies and the depth-only program are compiled when first drawn, only what a
    // scene and the preset use: each costs the software rasteriser megabytes of compiled state. The
    // particle program is built now, so a driver that cannot build them shows at start.
    bool ok = particles_.build("particles", shaders::particleVertex, shaders::particleFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Position (3 floats), texture coordinate (2) and colour (4). drawParticles() writes its
    // vertices in this order and divides by 9 to count them, so the two must change together.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(5 * sizeof(float)));
    glGenVertexArrays(1, &hiddenVao_);
    glGenBuffers(1, &hiddenVbo_);
    glBindVertexArray(hiddenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, hiddenVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return ok;
}

// Replaces the list from the previous call and turns each rectangle into two triangles, 12 floats,
// in device coordinates from -1 to 1. On a 1920 by 1080 canvas, a rectangle at (960, 0) of size
// 960 by 540 becomes x 0 to 1 and y -1 to 0, the lower right quarter. An empty canvas leaves the
// list empty, which also avoids dividing by zero.
void SceneRenderer::hideUnder(const std::vector<UiRect>& rects, glm::vec2 canvas) {
    hidden_.clear();
    hiddenUploaded_ = false;
    if (canvas.x <= 0.0f || canvas.y <= 0.0f) return;
    for (const UiRect& r : rects) {
        float x0 = r.x / canvas.x * 2.0f - 1.0f, x1 = (r.x + r.w) / canvas.x * 2.0f - 1.0f;
        float y0 = r.y / canvas.y * 2.0f - 1.0f, y1 = (r.y + r.h) / canvas.y * 2.0f - 1.0f;
        hidden_.insert(hidden_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
}

// Runs after a camera's depth clear and before its meshes. It changes the viewport, the depth
// function and the bound program, and drawCamera() sets these again afterwards.
void SceneRenderer::maskHidden(int width, int height) {
    // Built the first time a solid panel hides part of the picture (a level's HUD has none).
    if (!depthOnly_.tried()) depthOnly_.build("depth only", shaders::depthOnlyVertex, shaders::depthOnlyFragment);
    if (!depthOnly_.ready()) return;
    // The rectangles are relative to the whole picture, not to one camera's part of it. The
    // scissor set by drawCamera() still limits the writes to that camera's rectangle.
    glViewport(0, 0, width, height);
    // OpenGL writes no depth while the depth test is off, so the test stays enabled and is made to
    // pass with GL_ALWAYS. Colour writes are masked, so only the depth buffer changes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    depthOnly_.use();
    // The depth program is bound now, so the remembered mesh program no longer matches the GL
    // state.
    current_ = nullptr;
    glBindVertexArray(hiddenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, hiddenVbo_);
    // Several cameras may use the same rectangles in a frame, so they are uploaded once after each
    // hideUnder(). The buffer is reallocated only when outgrown, at twice the needed size.
    if (!hiddenUploaded_) {
        if (hidden_.size() > hiddenCapacity_) {
            hiddenCapacity_ = hidden_.size() * 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(hiddenCapacity_ * sizeof(float)), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(hidden_.size() * sizeof(float)), hidden_.data());
        hiddenUploaded_ = true;
    }
    {
        DriverClock::Scope gl;
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(hidden_.size() / 2));
    }
    ++drawCalls_;
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

int SceneRenderer::draw(int width, int height, long frame, bool particles) {
    drawCalls_ = 0;
    triangles_ = 0;
    layeredPasses_ = 0;
    std::vector<Camera*> cams;
    for (auto* c : RenderList::cameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });

    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.06f, 0.07f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cams.empty()) return 0;

    // A camera that fills the whole picture hides every camera drawn before it.
    auto full = [](const Camera* c) {
        return c->viewport.x <= 0.0f && c->viewport.y <= 0.0f && c->viewport.z >= 1.0f && c->viewport.w >= 1.0f;
    };
    for (size_t i = cams.size(); i-- > 1;)
        if (full(cams[i])) {
            cams.erase(cams.begin(), cams.begin() + long(i));
            break;
        }

    for (auto* c : cams) drawCamera(*c, width, height, frame, particles);
    glDisable(GL_SCISSOR_TEST);
    if (frame % 60 == 0) meshes_.collect(frame);
    return int(cams.size());
}

void SceneRenderer::drawCamera(const Camera& cam, int width, int height, long frame, bool particles) {
    const RenderSettings& rs = RenderSettings::current();
    glm::vec4 vp = glm::clamp(cam.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    int x = int(std::lround(vp.x * float(width))), y = int(std::lround(vp.y * float(height)));
    int w = std::max(1, int(std::lround(vp.z * float(width)))), h = std::max(1, int(std::lround(vp.w * float(height))));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);

    glm::mat4 proj = cam.projectionMatrix(float(w) / float(h));
    if (cam.mirror) proj = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * proj;
    mirrored_ = cam.mirror;
    glm::mat4 view = cam.viewMatrix();
    glm::mat4 viewProj = proj * view;
    glm::vec3 eye = cam.transform().position();

    if (cam.clearToSky) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!hidden_.empty()) {
        maskHidden(width, height);
        glViewport(x, y, w, h);
    }

    Frustum frustum(viewProj);
    opaque_.clear();
    transparent_.clear();
    sky3d_.clear();
    for (auto* r : RenderList::renderers()) {
        if (!r->isActiveAndEnabled() || !r->material) continue;
        if ((skipSky_ && r->material->shading == Shading::Sky) || (skip_ && skip_(*r))) continue;
        auto* mf = r->filter();
        if (!mf || !mf->mesh) continue;
        const GpuMesh* gm = meshes_.get(mf->mesh, frame);
        if (!gm) continue;
        glm::mat4 model = r->transform().worldMatrix();
        glm::vec3 c = glm::vec3(model * glm::vec4(gm->center, 1.0f));
        if (r->material->shading != Shading::Sky && !frustum.visible(c, gm->radius * maxScale(model))) continue;
        Item item{r, gm, model, glm::length(c - eye)};
        if (r->material->shading == Shading::Sky)
            sky3d_.push_back(item);
        else if (r->material->shading == Shading::Transparent || r->material->shading == Shading::Additive ||
                 r->material->color.a < 0.999f)
            transparent_.push_back(item);
        else
            opaque_.push_back(item);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    ++pass_.id;
    pass_.viewProj = viewProj;
    pass_.eye = eye;
    pass_.fog = rs.fog;
    setupLights(eye, frame);
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    // Near to far, so hidden fragments are rejected by the depth test before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    for (auto& it : opaque_) drawItem(it);
    // The sky last among the solids: it is shaded only where nothing covers it.
    if (cam.clearToSky && !skipSky_) drawSky(viewProj, eye);
    // Sky meshes (a dome, distant hills) stay behind everything solid and take no fog.
    if (!sky3d_.empty()) {
        glDepthMask(GL_FALSE);
        ++pass_.id;
        pass_.fog = false;
        for (auto& it : sky3d_) drawItem(it);
        ++pass_.id;
        pass_.fog = rs.fog;
        current_ = nullptr;
        glDepthMask(GL_TRUE);
    }

    std::sort(transparent_.begin(), transparent_.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
    current_ = nullptr;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto& it : transparent_) drawItem(it);

    if (particles) drawParticles(view, viewProj, eye, {x, y, w, h});
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::drawSky(const glm::mat4& viewProj, const glm::vec3& eye) {
    const RenderSettings& rs = RenderSettings::current();
    const int kind = rs.sky == SkyKind::Night ? 1 : rs.sky == SkyKind::Dusk ? 2 : 0;
    GlShader& sky = skies_[size_t(kind)];
    // The night has no clouds.
    const GLuint noise = kind == 1 ? 0 : skyNoise_.texture();
    if (!sky.tried()) {
        std::string head = "#version 330 core\n#define SKY_KIND " + std::to_string(kind) + "\n#define SKY_NOISE_PICTURE " +
                           (noise ? "1" : "0") + "\n";
        std::string name = "sky/" + std::to_string(kind);
        sky.build(name.c_str(), (head + shaders::skyVertex).c_str(), (head + shaders::skyHash + shaders::skyFragment).c_str());
    }
    if (!sky.ready()) return;
    if (noise) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, noise);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.use();
    sky.set("uInvViewProj", glm::inverse(viewProj));
    sky.set("uEye", eye);
    sky.set("uTop", rgb(rs.skyTop));
    sky.set("uHorizon", rgb(rs.skyHorizon));
    sky.set("uBelow", rs.fog ? rgb(rs.fogColor) : rgb(rs.skyHorizon) * 0.6f);
    sky.set("uSunDir", glm::normalize(rs.sunDirection + glm::vec3(0, -1e-4f, 0)));
    sky.set("uSunColor", rgb(rs.sunColor));
    sky.set("uTime", Time::unscaledTime());
    if (noise) sky.set("uNoise", 0);
    glBindVertexArray(emptyVao_);
    {
        DriverClock::Scope gl;
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

// Runs once per camera, since the choice of moving lights depends on the eye. The first enabled
// directional light replaces the sun of the settings and further ones are ignored; other lights
// count only with an intensity above zero.
void SceneRenderer::setupLights(const glm::vec3& eye, long frame) {
    const RenderSettings& rs = RenderSettings::current();
    glm::vec3 sunDir = rs.sunDirection;
    glm::vec3 sunColor = rgb(rs.sunColor);
    std::vector<Light*> points;
    bool haveSun = false;
    for (auto* l : RenderList::lights()) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == LightType::Directional) {
            if (!haveSun) {
                sunDir = l->transform().forward();
                sunColor = rgb(l->color) * l->intensity;
                haveSun = true;
            }
        } else if (l->intensity > 0.0f) {
            points.push_back(l);
        }
    }
    // Normalising a vector of zero length would give NaN, so a missing direction becomes straight
    // down.
    if (glm::length(sunDir) < 1e-5f) sunDir = {0, -1, 0};
    pass_.sunDir = glm::normalize(sunDir);
    pass_.sunColor = sunColor;

    ground_.update(points, frame);
    std::vector<Light*> dynamic = ground_.dynamicLights();
    // Nearest to the eye first, so when there are more lights than slots the farthest are left
    // out.
    std::sort(dynamic.begin(), dynamic.end(), [&](Light* a, Light* b) {
        return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
    });
    int n = std::min(int(dynamic.size()), shaders::kMaxDynamicLights);
    pass_.dynamicCount = n;
    // Unused slots get black light far below the scene, because a variant may have more slots than
    // there are lights: one light uses the variant for two.
    pass_.lightPos.fill(glm::vec4(0, -1000, 0, 1));
    pass_.lightColor.fill(glm::vec4(0, 0, 0, -2));
    pass_.lightDir.fill(glm::vec4(0, -1, 0, 0));
    for (int i = 0; i < n; ++i) {
        Light* l = dynamic[size_t(i)];
        pass_.lightPos[size_t(i)] = glm::vec4(l->transform().position(), std::max(0.1f, l->range));
        // The cosine of half the cone angle: 60 degrees gives cos 30, about 0.866. Other lights
        // get -2, which is below any cosine, so no direction falls outside their cone.
        float cutoff = l->type == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        pass_.lightColor[size_t(i)] = glm::vec4(rgb(l->color) * l->intensity, cutoff);
        pass_.lightDir[size_t(i)] = glm::vec4(l->transform().forward(), 0.0f);
    }
}

// Finds or builds the variant for the current pass_ and returns it with the pass values loaded, or
// null when it can't be used. It may leave a different program bound than before, which it records
// in current_.
SceneRenderer::Program* SceneRenderer::program(bool textured) {
    // The smallest variant that holds this pass's moving lights; unused slots are dark.
    const int lights = pass_.dynamicCount == 0 ? 0 : pass_.dynamicCount <= 2 ? 2 : 4;
    const bool ground = ground_.active();
    const bool pixelSun = textured && pixelSun_;
    // One number per combination: bit 0 for textured, the light count (0, 2 or 4) shifted by one,
    // bit 4 for the ground map and bit 5 for the sun per pixel. Textured with three lights, ground
    // map and pixel sun gives 1 + 8 + 16 + 32 = 57.
    const int key = (textured ? 1 : 0) | (lights << 1) | (ground ? 1 << 4 : 0) | (pixelSun ? 1 << 5 : 0);
    auto& slot = programs_[key];
    if (!slot) {
        slot = std::make_unique<Program>();
        auto* made = slot.get();
        std::string head = "#version 330 core\n#define DYN_LIGHTS " + std::to_string(lights) + "\n#define GROUND_MAP " +
                           std::string(ground ? "1" : "0") + "\n#define SUN_PER_PIXEL " + std::string(pixelSun ? "1" : "0") + "\n";
        std::string name = std::string(textured ? "textured" : "vertex-lit") + "/" + std::to_string(key);
        bool ok = textured ? made->shader.build(name.c_str(), (head + shaders::meshInputs + shaders::lighting + shaders::meshVertex).c_str(),
                                                (head + shaders::lighting + shaders::meshFragment).c_str())
                           : made->shader.build(name.c_str(), (head + shaders::meshInputs + shaders::lighting + shaders::vertexLitVertex).c_str(),
                                                (head + shaders::vertexLitFragment).c_str());
        // A variant that did not build stays unbuilt: its items are skipped, its error logged once.
        if (!ok) return nullptr;
    }
    if (!slot->shader.ready()) return nullptr;
    Program& p = *slot;
    // Runs on a variant's first use in a pass; later items skip these uploads. A new Program
    // starts at pass -1, which matches no id, so it is always filled once.
    if (p.pass != pass_.id) {
        const RenderSettings& rs = RenderSettings::current();
        GlShader& sh = p.shader;
        sh.use();
        sh.set("uViewProj", pass_.viewProj);
        sh.set("uEye", pass_.eye);
        sh.set("uAmbient", rgb(rs.ambient));
        sh.set("uFogColor", rgb(rs.fogColor));
        sh.set("uFogRange", glm::vec2(rs.fogStart, rs.fogEnd));
        sh.set("uFogOn", pass_.fog ? 1 : 0);
        sh.set("uSunDir", pass_.sunDir);
        sh.set("uSunColor", pass_.sunColor);
        if (lights > 0) {
            sh.setArray("uLightPos", pass_.lightPos.data(), lights);
            sh.setArray("uLightColor", pass_.lightColor.data(), lights);
            sh.setArray("uLightDir", pass_.lightDir.data(), lights);
        }
        if (textured) sh.set("uTex", 0);
        if (ground) {
            sh.set("uGroundLight", 1);
            sh.set("uGroundArea", ground_.area());
            // The ground map sits on unit 1 while item textures use unit 0. Unit 0 must be active
            // again afterwards, because drawItem() binds its texture without selecting a unit.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, ground_.texture());
            glActiveTexture(GL_TEXTURE0);
        }
        p.pass = pass_.id;
        current_ = &sh;
    }
    return &p;
}

// Draws one mesh with the depth and blend state set by drawCamera(). An item without a texture
// uses the vertex-lit program, and one whose program isn't available is skipped.
void SceneRenderer::drawItem(const Item& it) {
    const Material& m = *it.renderer->material;
    GLuint tex = m.texture.empty() ? 0 : textures_.named(m.texture);
    Program* prog = program(tex != 0);
    if (!prog) return;
    GlShader& p = prog->shader;
    if (current_ != &p) {
        p.use();
        current_ = &p;
    }
    p.set("uModel", it.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: where
    // x is stretched by 2, the normal's x is halved.
    p.set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(it.model))));
    p.set("uColor", rgba(m.color));
    p.set("uEmission", rgb(m.emission) * m.emission.a);
    p.set("uLit", m.shading == Shading::Lit || m.shading == Shading::Transparent ? 1 : 0);
    // The blend function is set per item because additive and transparent items alternate in one
    // sorted list. Additive keeps the picture's alpha as it was.
    if (m.shading == Shading::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else if (m.shading == Shading::Transparent || m.color.a < 0.999f)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (tex) {
        glBindTexture(GL_TEXTURE_2D, tex);
        p.set("uObjScale", it.renderer->transform().lossyScale());
        p.set("uTexScale", m.textureScale);
    }
    if (it.mesh->closed) {
        // A mirror or a negative scale turns the winding round.
        bool cw = it.mesh->outwardClockwise != (mirrored_ != (glm::determinant(glm::mat3(it.model)) < 0.0f));
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(cw ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(it.mesh->vao);
    DriverClock::Scope gl;
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += it.mesh->indexCount / 3;
}

void SceneRenderer::drawParticles(const glm::mat4& view, const glm::mat4& viewProj, const glm::vec3& eye, glm::ivec4 viewport) {
    const RenderSettings& rs = RenderSettings::current();
    glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    glm::vec3 light = glm::min(glm::vec3(1.0f), rgb(rs.ambient) + rgb(rs.sunColor) * 0.55f);

    // Both kinds' quads in one buffer, the blended ones first, and where on the picture they fall.
    particleData_.clear();
    size_t blendedFloats = 0;
    glm::vec2 lo(1.0f), hi(-1.0f);
    bool behind = false;
    for (bool additive : {false, true}) {
        for (auto* fx : RenderList::effects()) {
            if (!alive(fx) || fx->additive() != additive || fx->particles().empty()) continue;
            if (!fx->gameObject().activeInHierarchy()) continue;
            for (const Particle& p : fx->particles()) {
                glm::vec4 c{p.color.r, p.color.g, p.color.b, p.color.a};
                // Only smoke takes the scene's light: fire, sparks and fireworks give their own.
                if (fx->kind == ParticleKind::Smoke) c = glm::vec4(glm::vec3(c) * light, c.a);
                glm::vec3 a, b;
                float half = p.size * 0.5f;
                if (fx->kind == ParticleKind::Sparks && glm::length(p.velocity) > 0.1f) {
                    // Streaks along the flight direction.
                    glm::vec3 axis = glm::normalize(p.velocity);
                    glm::vec3 side = glm::cross(axis, glm::normalize(eye - p.position));
                    if (glm::length(side) < 1e-4f) side = right;
                    a = axis * std::max(half, glm::length(p.velocity) * 0.03f);
                    b = glm::normalize(side) * half * 0.5f;
                } else {
                    a = right * half;
                    b = up * half;
                }
                glm::vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b};
                for (const glm::vec3& k : corners) {
                    glm::vec4 clip = viewProj * glm::vec4(k, 1.0f);
                    if (clip.w < 1e-3f) {
                        behind = true;
                        continue;
                    }
                    glm::vec2 ndc = glm::vec2(clip) / clip.w;
                    lo = glm::min(lo, ndc);
                    hi = glm::max(hi, ndc);
                }
                const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    particleData_.insert(particleData_.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                                               c.r, c.g, c.b, c.a});
                }
            }
        }
        if (!additive) blendedFloats = particleData_.size();
    }
    if (particleData_.empty()) return;

    // A corner behind the eye may project anywhere: then the whole view.
    if (behind) lo = glm::vec2(-1.0f), hi = glm::vec2(1.0f);
    lo = glm::clamp(lo, glm::vec2(-1.0f), glm::vec2(1.0f));
    hi = glm::clamp(hi, glm::vec2(-1.0f), glm::vec2(1.0f));
    const glm::vec2 size{float(viewport.z), float(viewport.w)};
    const glm::ivec2 from = glm::ivec2(glm::floor((lo * 0.5f + 0.5f) * size)) + glm::ivec2(viewport.x, viewport.y) - 1;
    const glm::ivec2 to = glm::ivec2(glm::ceil((hi * 0.5f + 0.5f) * size)) + glm::ivec2(viewport.x, viewport.y) + 1;
    const glm::ivec2 start = glm::max(from, glm::ivec2(viewport.x, viewport.y));
    const glm::ivec2 end = glm::min(to, glm::ivec2(viewport.x + viewport.z, viewport.y + viewport.w));
    if (end.x <= start.x || end.y <= start.y) return;
    const bool layered = halfSizeParticles_ && layer_.begin(viewport, {start.x, start.y, end.x - start.x, end.y - start.y});

    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    particles_.use();
    particles_.set("uViewProj", viewProj);
    particles_.set("uEye", eye);
    particles_.set("uFogOn", rs.fog ? 1 : 0);
    particles_.set("uFogColor", rgb(rs.fogColor));
    particles_.set("uFogRange", glm::vec2(rs.fogStart, rs.fogEnd));
    particles_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    if (particleData_.size() > particleCapacity_) {
        particleCapacity_ = particleData_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_ * sizeof(float)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(particleData_.size() * sizeof(float)), particleData_.data());
    for (bool additive : {false, true}) {
        const size_t first = additive ? blendedFloats : 0, last = additive ? particleData_.size() : blendedFloats;
        if (last == first) continue;
        glBindTexture(GL_TEXTURE_2D, textures_.named(additive ? "glow" : "puff"));
        if (layered)
            ParticleLayer::blendInto(additive);
        else if (additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        particles_.set("uAdditive", additive ? 1 : 0);
        DriverClock::Scope gl;
        glDrawArrays(GL_TRIANGLES, GLint(first / 9), GLsizei((last - first) / 9));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    if (layered) {
        layer_.finish();
        ++drawCalls_;
        ++layeredPasses_;
    }
}

} // namespace engine
