#include "game/scenes/OpeningCutScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/AnimationEventScript.hpp"
#include "game/level/CutSceneHandler.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/presentation/SceneShapes.hpp"
#include "game/presentation/UiKit.hpp"
#include "vehicle/TruckModels.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using engine::AnimProperty;
using engine::Color;
using engine::Keyframe;
using engine::Mesh;

// The camera's yaw and pitch (degrees) looking from `from` at `to`.
glm::vec3 lookAngles(glm::vec3 from, glm::vec3 to) {
    // Yaw 0 faces +Z and a positive pitch looks down, hence the negated height. From {0, 45, -90}
    // to {0, 0, 10} the difference is {0, -45, 100}, which gives yaw 0 and pitch about 24.
    glm::vec3 d = to - from;
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));
    return {pitch, yaw, 0.0f};
}

// A camera move through `stops` (time, position), always looking at `target`.
void cameraMove(engine::AnimationClip& clip, std::initializer_list<std::pair<float, glm::vec3>> stops, glm::vec3 target) {
    // Position and aim get a key at the same times. The aim is computed at the stops and blended
    // as angles in between: the flight's yaws are 0, about -61 and about -155, so they never step
    // across the 180 degree seam.
    std::vector<Keyframe> at, look;
    for (auto [t, p] : stops) {
        at.push_back({t, p});
        look.push_back({t, lookAngles(p, target)});
    }
    // The empty path means the animated object itself; other tracks name a child.
    clip.track("", AnimProperty::LocalPosition, at);
    clip.track("", AnimProperty::LocalEuler, look);
}

// A flag marshal by the garage mouth, waving until the cut scene tells him to stop.
engine::Animator* marshal(engine::Scene& scene, engine::GameObject* parent) {
    auto* m = scene.createObject("Marshal", parent);
    m->transform.localPosition = {-11.0f, 0.0f, 52.0f};
    auto suit = shapes::material("MarshalSuit", Color::rgb(240, 120, 20));
    auto skin = shapes::material("MarshalHead", Color::rgb(230, 190, 150));
    // The boxes stack from the ground up: legs from 0 to 0.8, body from 0.8 to 2.0, head from 2.05
    // to 2.45.
    shapes::solid(scene, "Body", m, Mesh::box({0.7f, 1.2f, 0.4f}), suit, {0, 1.4f, 0});
    shapes::solid(scene, "Legs", m, Mesh::box({0.6f, 0.8f, 0.35f}), suit, {0, 0.4f, 0});
    shapes::solid(scene, "Head", m, Mesh::box({0.4f, 0.4f, 0.4f}), skin, {0, 2.25f, 0});
    // The arm is an empty pivot at the shoulder. The sleeve is 0.9 long and centred 0.45 above it,
    // so turning the pivot swings sleeve and flag from the shoulder and not about their middles.
    auto* arm = scene.createObject("Arm", m);
    arm->transform.localPosition = {0.45f, 1.9f, 0};
    shapes::solid(scene, "Sleeve", arm, Mesh::box({0.18f, 0.9f, 0.18f}), suit, {0, 0.45f, 0});
    shapes::solid(scene, "Flag", arm, Mesh::box({0.02f, 0.45f, 0.6f}), shapes::material("Flag", Color::white(), "checker"),
                  {0, 1.0f, 0.3f});
    auto* anim = m->addComponent<engine::Animator>();
    anim->unscaledTime = true;
    engine::AnimationClip wave("Wave", engine::WrapMode::PingPong);
    // A swing from -30 to 30 degrees takes 0.45 s, and ping-pong plays it backwards, so a full
    // wave lasts 0.9 s.
    wave.track("Arm", AnimProperty::LocalEuler, {{0.0f, {0, 0, -30}}, {0.45f, {0, 0, 30}}});
    engine::AnimationClip idle("Idle");
    // At angle 0 the arm points straight up, so 160 leaves it hanging almost straight down. One
    // key is enough to hold a still pose.
    idle.track("Arm", AnimProperty::LocalEuler, {{0.0f, {0, 0, 160}}});
    anim->addState(std::move(wave));
    anim->addState(std::move(idle));
    anim->addTransition({"Wave", "Idle", "Idle", true});
    return anim;
}
} // namespace

engine::GameObject* buildOpeningCutScene(engine::Scene& scene, const ArenaLevelData& level) {
    auto* root = scene.createObject("Cutscene");
    auto* handler = root->addComponent<CutSceneHandler>();
    auto* events = scene.createObject("CutsceneEvents", root)->addComponent<AnimationEventScript>();

    // The first wave drives out of the garage to where the real trucks will stand.
    auto* convoy = scene.createObject("Convoy", root);
    auto* drive = convoy->addComponent<engine::Animation>();
    drive->playAutomatically = true;
    drive->unscaledTime = true;
    engine::AnimationClip in("DriveIn");
    for (size_t i = 0; i < level.EnemyObject.size(); ++i) {
        const auto& o = level.EnemyObject[i];
        std::string name = "ConvoyTruck" + std::to_string(i + 1);
        engine::Prefab model{name, [look = o.look](engine::GameObject& r) {
                                 vehicle::TruckModels::build(r, vehicle::TruckModels::opponentLook(look), vehicle::TruckRole::Showcase);
                             }};
        scene.instantiate(model, ArenaLevelData::kGarageInside, glm::quat(1, 0, 0, 0), convoy)->name = name;
        float leave = 2.0f + 2.5f * float(i), arrive = leave + 6.0f;
        glm::vec3 mouth = ArenaLevelData::kGarageInside + glm::vec3(0, 0, -14.0f);
        float towards = lookAngles(mouth, o.position).y;
        in.track(name, AnimProperty::LocalPosition,
                 {{0.0f, ArenaLevelData::kGarageInside}, {leave, ArenaLevelData::kGarageInside}, {leave + 2.0f, mouth}, {arrive, o.position}});
        in.track(name, AnimProperty::LocalEuler,
                 {{0.0f, {0, 180, 0}}, {leave + 2.0f, {0, 180, 0}}, {leave + 2.5f, {0, towards, 0}}, {arrive - 0.5f, {0, towards, 0}},
                  {arrive, {0, o.yaw, 0}}});
    }
    drive->addClip(std::move(in));

    // The camera: a high flight over the arena, then (on the clip's cue) a low pass over the convoy.
    auto* cam = scene.createObject("CutsceneCamera", root);
    cam->addComponent<engine::Camera>()->depth = 1;
    auto* moves = cam->addComponent<engine::Animator>();
    moves->unscaledTime = true;
    engine::AnimationClip flight("Flight");
    cameraMove(flight, {{0.0f, {0, 45, -90}}, {4.0f, {55, 32, -20}}, {9.5f, {30, 20, 75}}}, {0, 0, 10});
    flight.event(9.0f, [events] { events->Enable_camera_animator(); });
    // The low pass sweeps across the front of the trucks that have just parked.
    glm::vec3 parked{0.0f};
    for (const auto& o : level.EnemyObject) parked += o.position / float(std::max<size_t>(1, level.EnemyObject.size()));
    parked.y = 1.0f;
    engine::AnimationClip closeup("Closeup");
    cameraMove(closeup, {{0.0f, parked + glm::vec3(-22, 5, -15)}, {8.5f, parked + glm::vec3(20, 4, -17)}}, parked);
    closeup.event(4.0f, [handler] { handler->RobotStop(); });
    closeup.event(8.4f, [events] { events->Diable_CutsceneObjects(); });
    moves->addState(std::move(flight));
    moves->addState(std::move(closeup));
    moves->addTransition({"Flight", "Closeup", "Ischange", true});

    handler->RobotAnim = marshal(scene, root);
    // Letterbox bars close in for the last seconds.
    auto* fader = scene.createObject("Fader", root);
    fader->addComponent<engine::RectTransform>()->stretch();
    for (float y : {0.0f, 1.0f}) {
        auto* bar = scene.createObject(y == 0.0f ? "BarBottom" : "BarTop", fader);
        bar->addComponent<engine::RectTransform>()->place({0.5f, y}, {0, 0}, {1280, 90});
        bar->addComponent<engine::Image>()->color = Color::black();
    }
    fader->setActive(false);
    handler->Fader = fader;
    // A player who has seen it goes straight to the objective.
    auto* controls = scene.createObject("CutsceneControls", root);
    controls->addComponent<engine::RectTransform>()->stretch();
    // Skip has the focus, so Enter and the gamepad's A press it as well as a click.
    ui::button(controls, "SkipCutScene", {{1.0f, 0.0f}, {-140, 140}, {200, 64}}, "SKIP", ui::ButtonStyle::Muted, [at = &scene] {
        if (auto* hud = at->findObjectOfType<GamePlayHud>()) hud->SkipCutScene();
    })->focusFirst = true;

    handler->Events = events;
    events->CameraAnim = cam;
    events->CarAnimation = convoy;
    root->setActive(false);
    return root;
}

} // namespace game
