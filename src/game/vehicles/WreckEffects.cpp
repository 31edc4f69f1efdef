#include "game/vehicles/WreckEffects.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/TruckModels.hpp"

#include <glm/glm.hpp>

#include <algorithm>

namespace game {

namespace {
constexpr float kFlashSeconds = 0.55f;
constexpr float kFlashIntensity = 5.0f;
// An explosion keeps its full volume out to here.
constexpr float kBlastNear = 15.0f;
} // namespace

void WreckEffects::buildEffects() {
    if (engine::alive(effects_)) return;
    auto& s = scene();
    effects_ = s.createObject("WreckEffects", &gameObject());
    effects_->transform.localPosition = {0, 1.9f, 0};
    auto effect = [&](const char* name, engine::ParticleKind kind) {
        auto* o = s.createObject(name, effects_);
        auto* fx = o->addComponent<engine::ParticleEffect>();
        engine::ParticleEffect::configure(*fx, kind);
        fx->playOnAwake = false;
        return fx;
    };
    fireball_ = effect("Fireball", engine::ParticleKind::Explosion);
    fireball_->scale = 2.8f;
    fireball_->burst = 32;
    fireball_->rate = 40.0f;
    fireball_->maxParticles = 120;
    debris_ = effect("Debris", engine::ParticleKind::Sparks);
    debris_->scale = 1.8f;
    debris_->burst = 40;
    // Flames that keep licking off the wreck until it is gone.
    fire_ = effect("Fire", engine::ParticleKind::Explosion);
    fire_->looping = true;
    fire_->duration = 1.0f;
    fire_->burst = 0;
    fire_->rate = 26.0f;
    fire_->scale = 0.9f;
    fire_->maxParticles = 90;
    // And a thick column of smoke above them.
    smoke_ = effect("SmokeColumn", engine::ParticleKind::Smoke);
    smoke_->scale = 2.4f;
    smoke_->rate = 16.0f;
    smoke_->maxParticles = 90;
    auto* light = s.createObject("Flash", effects_);
    flash_ = light->addComponent<engine::Light>();
    flash_->type = engine::LightType::Point;
    flash_->color = engine::Color::rgb(255, 190, 110);
    flash_->range = 22.0f;
    flash_->intensity = 0.0f;
    flash_->setEnabled(false);
    boom_ = effects_->addComponent<engine::AudioSource>();
    boom_->clip = SoundBank::clip("Explosion");
    // The blast is heard from the wreck, and from farther than a crash; the music ducks under it.
    boom_->spatial = true;
    boom_->nearDistance = kBlastNear;
    boom_->ducksMusic = true;
    crowd_ = effects_->addComponent<engine::AudioSource>();
    crowd_->clip = SoundBank::clip("CrowdCheer");
    crowd_->volume = 0.7f;
}

void WreckEffects::Explode() {
    if (exploded_) return;
    exploded_ = true;
    buildEffects();
    if (engine::alive(wreck)) vehicle::TruckModels::charWreck(*wreck, bodyMeshes);
    engine::show(healthBarFrame, false);
    fireball_->play();
    debris_->play();
    fire_->play();
    smoke_->play();
    flash_->setEnabled(true);
    flash_->intensity = kFlashIntensity;
    flashTime_ = kFlashSeconds;
    // Effects sounds follow the saved switch (1 means off).
    if (!Constant::GetSoundStatus()) {
        boom_->play();
        // The crowd only cheers for an opponent going down.
        if (gameObject().compareTag("Enemy")) crowd_->play();
    }
    // The nearer the wreck, the harder the jolt, on every player's view.
    for (auto* cam : scene().findObjectsOfType<vehicle::ChaseCamera>()) {
        float d = glm::distance(cam->transform().position(), transform().position());
        float k = std::clamp(1.0f - d / 60.0f, 0.25f, 1.0f);
        cam->shake(0.45f * k, 0.5f);
    }
}

void WreckEffects::Reset() {
    exploded_ = false;
    sinking_ = false;
    if (engine::alive(fire_)) fire_->stop(true);
    if (engine::alive(smoke_)) smoke_->stop(true);
    // Undoes the sinking, so the next wreck appears at its parent's origin again.
    if (engine::alive(wreck)) wreck->transform.localPosition = glm::vec3(0.0f);
}

void WreckEffects::SinkAway(float seconds) {
    if (sinking_) return;
    sinking_ = true;
    startRoutine(Sink(seconds));
}

engine::Routine WreckEffects::Sink(float seconds) {
    if (engine::alive(fire_)) fire_->stop();
    if (engine::alive(smoke_)) smoke_->stop();
    float t = 0.0f;
    // Sinking is measured from where the wreck stands now, not from the origin.
    const glm::vec3 start = engine::alive(wreck) ? wreck->transform.localPosition : glm::vec3(0.0f);
    while (t < seconds) {
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
        // Capped at 1 so a long last frame cannot push the wreck past kSinkDepth. With 0.8
        // seconds, after 0.4 k is 0.5 and the drop is 2.6 * 0.25 = 0.65.
        float k = std::min(1.0f, t / seconds);
        // Slow at first, as if the floor gives way under it.
        if (engine::alive(wreck)) wreck->transform.localPosition = start - glm::vec3(0.0f, kSinkDepth * k * k, 0.0f);
    }
}

void WreckEffects::update() {
    if (flashTime_ <= 0.0f || !engine::alive(flash_)) return;
    flashTime_ = std::max(0.0f, flashTime_ - engine::Time::deltaTime());
    float k = flashTime_ / kFlashSeconds;
    // Squared, so the light drops fast and then lingers: with half the time left, 0.275 seconds,
    // the intensity is 5 * 0.25 = 1.25.
    flash_->intensity = kFlashIntensity * k * k;
    if (flashTime_ <= 0.0f) flash_->setEnabled(false);
}

void WreckEffects::requiredReferences(engine::Wiring& wiring) const {
    wiring.needAll("bodyMeshes", bodyMeshes).need("wreck", wreck);
    // Only an opponent carries a bar over its roof to hide.
    if (gameObject().compareTag("Enemy")) wiring.need("healthBarFrame", healthBarFrame);
}

} // namespace game
