#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/MadeOrderList.hpp"
#include "engine/render/RenderList.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class ParticleKind { Smoke, Explosion, Fireworks, Sparks };

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color = Color::white();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float hue = 0.0f;
};

// A particle effect simulated on the CPU in game time, so headless runs and tests see the same
// particles the window draws. Showing its object starts it when playOnAwake is on.
class ParticleEffect : public Component {
public:
    ParticleKind kind = ParticleKind::Smoke;
    bool playOnAwake = true;
    // Emits for `duration` seconds, then again (looping) or stops emitting.
    bool looping = true;
    float duration = 1.0f;
    // Particles per second while emitting, and particles at the start of each cycle.
    float rate = 12.0f;
    int burst = 0;
    // Multiplies sizes and speeds (a big truck's smoke, a small spark shower).
    float scale = 1.0f;
    int maxParticles = 400;

    // Settings that give each kind its look.
    static ParticleEffect& configure(ParticleEffect& fx, ParticleKind kind);

    void play();
    // Stops emitting; the living particles fade out unless `clear`.
    void stop(bool clear = false);
    void emit(int count);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Emitting, or particles still in flight.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    // Glowing kinds are drawn additively, which washes out to white over a bright day sky: there an
    // effect can be drawn over what is behind it instead, keeping its colours.
    bool glow = true;
    bool additive() const { return glow && kind != ParticleKind::Smoke; }

    ~ParticleEffect() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Advances by `dt` game seconds (update does this with the frame's delta).
    void simulate(float dt);

    // Engine internals: its place in the RenderList.
    const long renderOrder = nextMadeOrder();

private:
    void spawn(const glm::vec3& origin);
    // Colour over the particle's life.
    void shade(Particle& p) const;
    void startCycle();
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    glm::vec3 shellCentre_{0.0f};
    float shellHue_ = 0.0f;
    uint64_t rng_ = 0;
};

} // namespace engine
