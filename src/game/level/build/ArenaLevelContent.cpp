#include "game/level/build/ArenaLevelContent.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "game/level/AnimationEventScript.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/ProbesDamage.hpp"
#include "game/level/LevelTrucks.hpp"
#include "vehicle/DrivingAI.hpp"

#include <fmt/format.h>

namespace game {

namespace {
using engine::Color;
using engine::Mesh;

// The flag is set on the new object before the caller adds children, so they join a group that
// already has its starting state.
engine::GameObject* group(engine::GameObject& parent, const std::string& name, bool active = true) {
    auto* g = parent.scene().createObject(name, &parent);
    g->setActive(active);
    return g;
}

// Only the look and health come from the opponent record. Position and yaw are separate arguments
// because introSet() puts its truck in the garage, whatever the record says.
engine::GameObject* truck(engine::GameObject& parent, const std::string& name, const ArenaLevelData::Opponent& o,
                          glm::vec3 position, float yaw) {
    auto* t = parent.scene().instantiate(LevelTrucks::opponent(o.look, o.health), position,
                                         engine::quatFromEuler({0.0f, yaw, 0.0f}), &parent);
    t->name = name;
    return t;
}

// The result keeps the order of the list, and names count from 1: three records with the set name
// "Enemy" give Enemy1, Enemy2 and Enemy3.
std::vector<engine::GameObject*> trucks(engine::GameObject& parent, const char* set,
                                        const std::vector<ArenaLevelData::Opponent>& list, bool active) {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* t = truck(parent, fmt::format("{}{}", set, i + 1), list[i], list[i].position, list[i].yaw);
        t->setActive(active);
        out.push_back(t);
    }
    return out;
}

// A prop's bang or crunch, heard from where it happens; a loud one ducks the music.
engine::AudioSource* propSound(engine::GameObject& on, const char* clip, float volume, float pitch) {
    auto* s = on.addComponent<engine::AudioSource>();
    s->clip = SoundBank::clip(clip);
    s->volume = volume;
    s->pitch = pitch;
    s->spatial = true;
    s->ducksMusic = true;
    return s;
}

// The effect waits as an inactive child of the prop. Looping is cleared after configure(), so this
// value stands whatever the preset chose.
engine::GameObject* explosion(engine::GameObject& prop) {
    auto* fx = prop.scene().createObject("Explosion", &prop);
    fx->transform.localPosition = {0, 1.0f, 0};
    auto* effect = fx->addComponent<engine::ParticleEffect>();
    engine::ParticleEffect::configure(*effect, engine::ParticleKind::Explosion);
    effect->looping = false;
    fx->setActive(false);
    return fx;
}

// Drums and barrels stand upright: the engine's cylinder lies along x.
engine::GameObject* drum(engine::GameObject& parent, const std::string& name, Color color, float radius, float height) {
    auto* prop = parent.scene().createObject(name, &parent);
    auto body = shapes::solid(prop->scene(), "Body", prop, Mesh::cylinder(radius, height, 14, color),
                              shapes::material(name, Color::white(), "metal"), {0, height * 0.5f, 0});
    body->transform.setLocalEulerAngles({0, 0, 90});
    // The collider sits on the upright prop, not on the rolled body, so its height runs along y.
    // At radius 0.6 the footprint is 1.08 wide against a drum 1.2 across, slightly inside the
    // round side.
    prop->addComponent<engine::BoxCollider>()->setSize({radius * 1.8f, height, radius * 1.8f});
    prop->getComponent<engine::BoxCollider>()->setCenter({0, height * 0.5f, 0});
    return prop;
}

void props(engine::GameObject& root, const ArenaLevelData& data) {
    auto* holder = group(root, "Props");
    auto wood = shapes::material("Wood", Color::rgb(214, 180, 128), "wood", engine::Shading::Lit, 0.5f);
    for (size_t i = 0; i < data.props.size(); ++i) {
        const auto& p = data.props[i];
        engine::GameObject* prop = nullptr;
        ProbesDamage* hit = nullptr;
        if (p.kind == "Drum") {
            prop = drum(*holder, "Drum", Color::rgb(196, 40, 32), 0.6f, 1.4f);
            hit = prop->addComponent<ProbesDamage>();
            hit->Explosion = explosion(*prop);
            hit->hitSound = propSound(*hit->Explosion, "Explosion", 0.8f, 1.15f);
        } else if (p.kind == "WoodBox") {
            prop = holder->scene().createObject("WoodBox", holder);
            // Child 0 holds the broken pieces, child 1 the whole box.
            auto* pieces = group(*prop, "Pieces", false);
            for (int k = 0; k < 6; ++k)
                shapes::solid(prop->scene(), "Piece", pieces, Mesh::box({0.7f, 0.12f, 0.35f}), wood,
                              {float(k % 3) * 0.5f - 0.5f, 0.06f, float(k / 3) * 0.6f - 0.3f}, float(k) * 37.0f);
            shapes::solid(prop->scene(), "Box", prop, Mesh::box({1.6f, 1.6f, 1.6f}), wood, {0, 0.8f, 0});
            prop->addComponent<engine::BoxCollider>()->setSize({1.6f, 1.6f, 1.6f});
            prop->getComponent<engine::BoxCollider>()->setCenter({0, 0.8f, 0});
            hit = prop->addComponent<ProbesDamage>();
            // Splintering boards: the crunch, higher and lighter than a truck's.
            hit->hitSound = propSound(*prop, "Crash", 0.6f, 1.6f);
        } else {
            prop = drum(*holder, p.kind, Color::rgb(240, 120, 24), 0.5f, 1.1f);
            hit = prop->addComponent<ProbesDamage>();
            hit->Explosion = explosion(*prop);
            hit->hitSound = propSound(*hit->Explosion, "Explosion", 0.6f, 1.3f);
            hit->isTrigger = true;
        }
        prop->tag = p.kind == "Drum" || p.kind == "WoodBox" ? p.kind : "Untagged";
        prop->transform.localPosition = p.position;
        prop->transform.setLocalEulerAngles({0, p.yaw, 0});
        hit->damage = p.damage;
    }
}

// The truck that drives out of the garage before wave k: its health and dents come on when the intro
// ends. The second child holds what only the intro shows: a light over the garage mouth.
engine::GameObject* introSet(engine::GameObject& root, int wave, const ArenaLevelData::Opponent& o) {
    // The whole set starts inactive, so the truck inside needs no switch of its own.
    auto* set = group(root, fmt::format("Intro{}", wave), false);
    // Yaw 180 turns the truck towards -z, from its place at z 67 to the garage mouth at z 60.
    auto* t = truck(*set, fmt::format("IntroTruck{}", wave), o, ArenaLevelData::kGarageInside, 180.0f);
    if (auto* h = t->getComponent<HealthScript>()) h->setEnabled(false);
    if (auto* d = t->getComponent<EnemyDamage>()) d->setEnabled(false);
    // Creation order makes this the second child; the truck has to be created before it.
    auto* extras = set->scene().createObject("IntroLights", set);
    // The offset puts the light at (0, 5, 60), right above the garage mouth.
    extras->transform.localPosition = ArenaLevelData::kGarageInside + glm::vec3(0, 5.0f, -7.0f);
    auto* light = extras->addComponent<engine::Light>();
    // A warm work light on the truck, soft enough that the floor keeps its colour.
    light->color = Color::rgb(255, 190, 140);
    light->intensity = 0.7f;
    light->range = 18.0f;
    return set;
}
} // namespace

engine::Prefab ArenaLevelContent::prefab(const ArenaLevelData& data, Arena arena) {
    return {fmt::format("ArenaLevel{:02d}", data.level), [data, arena](engine::GameObject& root) { build(root, data, arena); }};
}

void ArenaLevelContent::build(engine::GameObject& root, const ArenaLevelData& data, const Arena& arena) {
    auto* waves = root.addComponent<LevelBaseTask>();
    waves->EnemyWaves = data.EnemyWaves;
    waves->WaveTask = data.WaveTask;
    waves->GarageCamera = arena.GarageCamera;
    waves->GarageDoorAnimation = arena.GarageDoorAnimation;
    waves->waveCaption = arena.waveCaption;
    // A level opened by its cut scene has the first wave drive in during it, which then hands over to
    // the real trucks.
    bool openedByCutScene = data.openingCutScene && engine::alive(arena.cutScene);
    auto* first = group(root, "EnemyObject", !openedByCutScene);
    waves->EnemyObject = trucks(*first, "Enemy", data.EnemyObject, false);
    waves->carsWave2 = trucks(*group(root, "carsWave2"), "Wave2Enemy", data.carsWave2, false);
    waves->carsWave3 = trucks(*group(root, "carsWave3"), "Wave3Enemy", data.carsWave3, false);
    for (size_t k = 0; k < data.CarAnimation.size(); ++k)
        waves->CarAnimation.push_back(introSet(root, int(k) + 1, data.CarAnimation[k]));
    // A stuck opponent comes back at one of the level's own starting spots that is free.
    std::vector<glm::vec3> spots;
    for (const auto* set : {&data.EnemyObject, &data.carsWave2, &data.carsWave3})
        for (const auto& o : *set) spots.push_back(o.position);
    for (auto* ai : root.getComponentsInChildren<vehicle::DrivingAI>(true)) {
        ai->spawnPoints = spots;
        ai->topSpeed = data.opponentSpeed;
    }
    props(root, data);
    if (openedByCutScene)
        for (auto* handler : arena.cutScene->getComponentsInChildren<AnimationEventScript>(true)) handler->Vehicle_to_active = first;
}

} // namespace game
