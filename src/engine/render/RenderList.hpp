#pragma once
#include <vector>

namespace engine {

class Button;
class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

// What the window draws: the cameras, mesh renderers, lights and particle effects that are enabled on
// active objects, and the buttons whose pressed and disabled looks tint their pictures. Each joins on
// onEnable and leaves on onDisable (hiding, destroying and unloading its scene all call it), the way the
// physics world keeps its bodies, so a frame never searches the object graph. A list is in the order its members were made, whatever was hidden and shown since, so the
// draw order of equally distant things stays put.
class RenderList {
public:
    static const std::vector<Camera*>& cameras();
    static const std::vector<MeshRenderer*>& renderers();
    static const std::vector<Light*>& lights();
    static const std::vector<ParticleEffect*>& effects();
    static const std::vector<Button*>& buttons();
    // Members' internals: each takes a number when made and joins or leaves by it.
    static long nextOrder();
    static void add(Camera* c);
    static void remove(Camera* c);
    static void add(MeshRenderer* r);
    static void remove(MeshRenderer* r);
    static void add(Light* l);
    static void remove(Light* l);
    static void add(ParticleEffect* fx);
    static void remove(ParticleEffect* fx);
    static void add(Button* b);
    static void remove(Button* b);
};

} // namespace engine
