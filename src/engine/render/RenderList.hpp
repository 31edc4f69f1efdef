#pragma once
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

// What the window draws: the cameras, mesh renderers, lights and particle effects that are enabled on
// active objects, each a MadeOrderList (hiding, destroying and unloading a scene all leave it), the way
// the physics world keeps its bodies. The buttons on show are Button::shown().
class RenderList {
public:
    static const std::vector<Camera*>& cameras();
    static const std::vector<MeshRenderer*>& renderers();
    static const std::vector<Light*>& lights();
    static const std::vector<ParticleEffect*>& effects();
    // Members' internals: each joins on onEnable and leaves on onDisable.
    static void add(Camera* c);
    static void remove(Camera* c);
    static void add(MeshRenderer* r);
    static void remove(MeshRenderer* r);
    static void add(Light* l);
    static void remove(Light* l);
    static void add(ParticleEffect* fx);
    static void remove(ParticleEffect* fx);
};

} // namespace engine
