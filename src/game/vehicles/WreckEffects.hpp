#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Light;
class MeshFilter;
class ParticleEffect;
class Wiring;
} // namespace engine

namespace game {

// What a player sees and hears when a truck is wrecked: a flash and a fireball that cover the swap to
// the wreck, the wreck charred in the truck's own pose with its dents, fire and smoke that keep going,
// a short camera shake, a low boom and the crowd, and at the end the wreck sinking into the floor.
// The health rule decides when; this only shows it.
class WreckEffects : public engine::Component {
public:
    // How long before its removal a wreck starts to sink.
    static constexpr float kSinkSeconds = 0.8f;
    static constexpr float kSinkDepth = 2.6f;

    std::vector<engine::MeshFilter*> bodyMeshes;
    engine::GameObject* wreck = nullptr;
    // Hidden with the bar itself: the bar's frame must not float over a wreck.
    engine::GameObject* healthBarFrame = nullptr;

    // The moment the intact model hides. Once per wreck: a second call before Reset does nothing.
    void Explode();
    // The truck is back on its wheels: the next wreck explodes again.
    void Reset();
    // Sinks the wreck out of sight over `seconds` and lets its fire die down.
    void SinkAway(float seconds);

    bool exploded() const { return exploded_; }
    bool sinking() const { return sinking_; }

    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void buildEffects();
    engine::Routine Sink(float seconds);

    engine::GameObject* effects_ = nullptr;
    engine::ParticleEffect* fireball_ = nullptr;
    engine::ParticleEffect* debris_ = nullptr;
    engine::ParticleEffect* fire_ = nullptr;
    engine::ParticleEffect* smoke_ = nullptr;
    engine::Light* flash_ = nullptr;
    engine::AudioSource* boom_ = nullptr;
    engine::AudioSource* crowd_ = nullptr;
    float flashTime_ = 0.0f;
    bool exploded_ = false;
    bool sinking_ = false;
};

} // namespace game
