// The free-mode scene (opened from the command line only): the arena with endless waves, two more
// opponents after every garage intro, and no level end.
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Animation.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/FreeModeScript.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/GamePlayRig.hpp"
#include "game/shell/LevelSession.hpp"
#include "vehicle/TruckModels.hpp"

namespace game {

namespace {
constexpr float kFreeOpponentHealth = 120.0f;

// The garage camera's slow push towards the door during the free intro.
void garageCameraMove(engine::GameObject* cam) {
    auto* anim = cam->addComponent<engine::Animation>();
    engine::AnimationClip push("GaragePush");
    glm::vec3 from = cam->transform.localPosition;
    push.track("", engine::AnimProperty::LocalPosition, {{0.0f, from}, {10.0f, from + glm::vec3(-5.0f, -1.0f, 6.0f)}});
    anim->addClip(std::move(push));
}
} // namespace

void buildGamePlayFreeScene(engine::Scene& scene) {
    LevelRequest request = LevelRequest::submitted();
    request.mode = PlayMode::Free;
    LevelSession& session = beginLevelSession(scene, request);
    // Free play is fought in the first episode's arena.
    const ArenaPlan& plan = ArenaPlan::ofEpisode(1);
    engine::RenderSettings::current() = *ArenaSet::skies(plan).day;
    SoundManager::createIn(scene);
    ArenaSet arena = ArenaSet::build(scene, plan);

    auto rig = GamePlayRig::build(scene, ArenaLevelData::kPlayerSpawn, 0.0f, session.seat());

    auto* free = scene.createObject("FreeMode")->addComponent<FreeModeScript>();
    free->WaveTask = {2, 2, 2, 2, 2};
    for (int look = 0; look < 8; ++look) free->EnemyCars.push_back(LevelTrucks::opponent(look, kFreeOpponentHealth));
    free->EnemyCarPos = {{-24.0f, 0.0f, 30.0f}, {24.0f, 0.0f, 30.0f}};
    free->GarageCamera = arena.GarageCamera;
    garageCameraMove(arena.GarageCamera);
    free->GarageCameraAnimation = arena.GarageCamera->getComponent<engine::Animation>();
    // The intro sets show a truck waiting in the garage; the ones that drive out come from the templates.
    for (int k = 0; k < 4; ++k) {
        auto* set = scene.createObject("FreeIntro" + std::to_string(k + 1));
        engine::Prefab model{"GarageTruck", [k](engine::GameObject& r) {
                                 vehicle::TruckModels::build(r, vehicle::TruckModels::opponentLook(k * 2), vehicle::TruckRole::Showcase);
                             }};
        scene.instantiate(model, ArenaLevelData::kGarageInside, engine::quatFromEuler({0, 180, 0}), set);
        set->setActive(false);
        free->CarAnimation.push_back(set);
    }
    // The first wave.
    for (glm::vec3 at : {glm::vec3(-20, 0, 25), glm::vec3(20, 0, 25)})
        scene.instantiate(LevelTrucks::opponent(int(at.x > 0), kFreeOpponentHealth), at, engine::quatFromEuler({0, 180, 0}));

    GamePlayHudOptions options;
    options.levelTitle = "FREE PLAY";
    auto hud = buildGamePlayHud(scene, session, options);
    rig.connect(hud);
    // A wreck ends free play as it ends a level: the revive offer, or the failed dialog.
    rig.reportHealthTo(*hud.hud);
}

} // namespace game
