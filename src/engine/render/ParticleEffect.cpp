/*
 * Simulates four kinds of particle effect on the CPU. play starts a cycle, which emits a burst at
 * once, and simulate then ages, moves and colours the particles, drops the expired ones and emits
 * more at the set rate until the cycle ends or starts over. Emission and particles are separate:
 * when playing ends without clearing, the particles already out live on to their own end. Random
 * numbers come from a stream held by each effect and seeded from a shared counter.
 */
#include "engine/render/ParticleEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Effects draw from their own random streams, so that what the player sees never shifts the game's
// random sequence (and seeded runs stay repeatable).
uint64_t nextSeed = 0x9E3779B97F4A7C15ull;
// Going back to the starting value gives the same streams again to effects that first draw in the
// same order.
ResetHook seedReset([] { nextSeed = 0x9E3779B97F4A7C15ull; });

Color hueColor(float h, float alpha, float pastel) {
    // Wraps the hue into 0 to 1, as the spread around a shell's hue can leave that range: -0.02
    // becomes 0.98. A hue of 1/3 then gives r 0, g 1, b 0, pure green.
    h = h - std::floor(h);
    float r = std::clamp(std::fabs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    float g = std::clamp(2.0f - std::fabs(h * 6.0f - 2.0f), 0.0f, 1.0f);
    float b = std::clamp(2.0f - std::fabs(h * 6.0f - 4.0f), 0.0f, 1.0f);
    // Glowing sparks go pastel towards white so every hue reads as a bright spark.
    return {pastel + (1.0f - pastel) * r, pastel + (1.0f - pastel) * g, pastel + (1.0f - pastel) * b, alpha};
}
} // namespace

ParticleEffect& ParticleEffect::configure(ParticleEffect& fx, ParticleKind kind) {
    fx.kind = kind;
    switch (kind) {
    case ParticleKind::Smoke:
        fx.looping = true, fx.duration = 1.0f, fx.rate = 12.0f, fx.burst = 0;
        break;
    case ParticleKind::Explosion:
        fx.looping = false, fx.duration = 0.25f, fx.rate = 60.0f, fx.burst = 45;
        // Dozens of flames added onto each other burn out to white: layered, they keep their colours.
        fx.glow = false;
        break;
    case ParticleKind::Fireworks:
        fx.looping = true, fx.duration = 0.9f, fx.rate = 0.0f, fx.burst = 70;
        break;
    case ParticleKind::Sparks:
        fx.looping = false, fx.duration = 0.1f, fx.rate = 0.0f, fx.burst = 28;
        break;
    }
    return fx;
}

float ParticleEffect::random01() {
    if (rng_ == 0) {
        nextSeed = nextSeed * 6364136223846793005ull + 1442695040888963407ull;
        // Zero marks a stream not yet seeded, and the shifts below could never leave zero, so the
        // lowest bit is forced on.
        rng_ = nextSeed | 1;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return float(rng_ >> 40) / float(1 << 24);
}

void ParticleEffect::play() {
    playing_ = true;
    startCycle();
}

void ParticleEffect::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleEffect::startCycle() {
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    if (kind == ParticleKind::Fireworks) {
        float s = std::max(0.1f, scale);
        // At scale 1 the shell bursts up to 5 units to either side and 6 to 12 above the object;
        // every burst of the cycle shares this centre and hue.
        shellCentre_ = transform().position() +
                       glm::vec3((random01() - 0.5f) * 10.0f * s, (6.0f + random01() * 6.0f) * s, (random01() - 0.5f) * 10.0f * s);
        shellHue_ = random01();
    }
    emit(burst);
}

void ParticleEffect::emit(int count) {
    glm::vec3 origin = kind == ParticleKind::Fireworks ? shellCentre_ : transform().position();
    // Particles over the limit are dropped, not put off until there is room.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawn(origin);
}

void ParticleEffect::spawn(const glm::vec3& origin) {
    Particle p;
    float s = std::max(0.05f, scale);
    // A random direction on the unit sphere.
    float z = random01() * 2.0f - 1.0f, a = random01() * 6.2831853f, r = std::sqrt(1.0f - z * z);
    // An even spread of heights z with an even spread of angles covers the sphere evenly, without
    // crowding at the poles.
    glm::vec3 dir{r * std::cos(a), z, r * std::sin(a)};
    p.position = origin;
    switch (kind) {
    case ParticleKind::Smoke:
        p.position += glm::vec3((random01() - 0.5f) * 0.6f, 0.0f, (random01() - 0.5f) * 0.6f) * s;
        p.velocity = glm::vec3(dir.x * 0.4f, 1.0f + random01() * 0.8f, dir.z * 0.4f) * s;
        p.lifetime = 1.8f + random01() * 1.0f;
        p.size = 0.6f * s;
        break;
    case ParticleKind::Explosion:
        p.velocity = glm::vec3(dir.x, std::fabs(dir.y) * 0.8f + 0.2f, dir.z) * (3.0f + random01() * 7.0f) * s;
        p.lifetime = 0.7f + random01() * 0.6f;
        p.size = (0.9f + random01() * 0.8f) * s;
        break;
    case ParticleKind::Fireworks:
        p.velocity = dir * (5.0f + random01() * 2.0f) * s;
        p.lifetime = 1.2f + random01() * 0.6f;
        p.size = 0.25f * s;
        p.hue = shellHue_ + (random01() - 0.5f) * 0.08f;
        break;
    case ParticleKind::Sparks:
        p.velocity = glm::vec3(dir.x, std::fabs(dir.y) + 0.3f, dir.z) * (4.0f + random01() * 5.0f) * s;
        p.lifetime = 0.35f + random01() * 0.35f;
        p.size = 0.12f * s;
        break;
    }
    particles_.push_back(p);
    // Coloured at once, since a particle emitted by simulate is not visited again until the next
    // step.
    shade(particles_.back());
}

void ParticleEffect::shade(Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float fadeIn = std::min(1.0f, t * 8.0f);
    switch (kind) {
    case ParticleKind::Smoke: {
        // Dark and thick near the truck, paler as it spreads.
        float grey = 0.3f + 0.25f * t;
        p.color = {grey, grey, grey * 0.97f, 0.75f * fadeIn * (1.0f - t)};
        break;
    }
    case ParticleKind::Explosion: {
        // A yellow-hot core (never white), orange fire, then dark smoke.
        static const Color ramp[] = {{1.0f, 0.84f, 0.36f, 1.0f}, {1.0f, 0.55f, 0.1f, 0.95f},
                                     {0.75f, 0.22f, 0.05f, 0.7f}, {0.18f, 0.16f, 0.15f, 0.0f}};
        float k = t * 3.0f;
        // The ramp has three spans: t = 0.5 gives k = 1.5, halfway from the second colour to the
        // third. At t = 1 the cap keeps i + 1 on the last entry.
        int i = std::min(2, int(k));
        p.color = lerp(ramp[i], ramp[i + 1], k - float(i));
        break;
    }
    case ParticleKind::Fireworks:
        // Full strength for 60% of the life, then a straight fade: t = 0.8 gives an alpha of 0.5.
        p.color = hueColor(p.hue, t < 0.6f ? 1.0f : (1.0f - t) / 0.4f, glow ? 0.35f : 0.0f);
        break;
    case ParticleKind::Sparks:
        p.color = lerp(Color{1.0f, 0.97f, 0.8f, 1.0f}, Color{1.0f, 0.45f, 0.08f, 0.0f}, t);
        break;
    }
}

ParticleEffect::~ParticleEffect() { RenderList::remove(this); }

void ParticleEffect::onEnable() {
    RenderList::add(this);
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    RenderList::remove(this);
    // Clearing as well means that no old particles reappear when the effect is enabled again.
    stop(true);
}

void ParticleEffect::update() { simulate(Time::deltaTime()); }

void ParticleEffect::simulate(float dt) {
    if (dt <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += dt;
        switch (kind) {
        case ParticleKind::Smoke:
            p.velocity *= std::max(0.0f, 1.0f - 0.6f * dt);
            p.velocity.y += 0.5f * dt;
            p.size += 0.9f * dt * scale;
            break;
        case ParticleKind::Explosion:
            // The floor of zero matters on long steps: at dt = 0.5 the factor would be -0.4 and
            // throw the particle backwards.
            p.velocity *= std::max(0.0f, 1.0f - 2.8f * dt);
            p.velocity.y += 1.2f * dt;
            p.size += 1.6f * dt * scale;
            break;
        case ParticleKind::Fireworks:
            p.velocity *= std::max(0.0f, 1.0f - 0.9f * dt);
            p.velocity.y -= 2.5f * dt;
            break;
        case ParticleKind::Sparks:
            p.velocity.y -= 9.8f * dt;
            p.size = std::max(0.02f, p.size - 0.1f * dt * scale);
            break;
        }
        p.position += p.velocity * dt;
        shade(p);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Checked only after the particles have moved, so a stopped effect still plays out what it has
    // emitted.
    if (!playing_) return;
    cycleTime_ += dt;
    if (rate > 0.0f && cycleTime_ <= duration) {
        emitDebt_ += rate * dt;
        int n = int(emitDebt_);
        // The fraction is carried over so that low rates are not rounded away: rate 12 with dt 0.1
        // owes 1.2, emits 1 and keeps 0.2.
        emitDebt_ -= float(n);
        emit(n);
    }
    // A new cycle starts from zero and drops the time left over, so one step starts at most one
    // cycle however long it is.
    if (cycleTime_ >= duration) {
        if (looping)
            startCycle();
        else
            playing_ = false;
    }
}

} // namespace engine
