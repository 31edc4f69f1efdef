// The two-player match scene: the arena chosen on the setup screen (or the co-op level's own), both
// seats' trucks side by side at the spawn, each under its own chase camera on its half of the screen,
// the roaming opponents of a versus match or the co-op level's waves, and the match's interface.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hud/MatchHud.hpp"
#include "game/hud/PlayerCount.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/hud/WaveCounter.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/level/MatchReferee.hpp"
#include "game/level/PlayerSpawner.hpp"
#include "game/level/build/ArenaLevelContent.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/data/ArenaPlan.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/MatchHudLayout.hpp"
#include "game/scenes/SceneMusic.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/shell/MatchSetup.hpp"
#include "vehicle/TruckModels.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace game {

namespace {
constexpr float kSeatApart = 7.0f;
constexpr float kRoamerHealth = 150.0f;
constexpr int kRoamers = 3;

// Where roaming opponents may come on: the first few of these that lie clear on the arena's floor.
std::vector<glm::vec3> roamerSpots(const ArenaPlan& plan) {
    std::vector<glm::vec3> out;
    for (glm::vec2 p : {glm::vec2(-24, 25), glm::vec2(24, 25), glm::vec2(0, 10), glm::vec2(-30, -5), glm::vec2(30, -5), glm::vec2(0, 35)})
        if (plan.onFloor(p, 8.0f) && !plan.blocked(p, 6.0f) && !plan.inGarageLane(p)) out.push_back({p.x, 0.0f, p.y});
    return out;
}

// Both views share the "MainCamera" object, so what hides the driving view (the garage intro) hides both.
std::array<vehicle::ChaseCamera*, MatchSetup::kSeats> seatCameras(engine::Scene& scene, SplitLayout layout) {
    auto* both = scene.createObject("MainCamera");
    both->tag = "MainCamera";
    std::array<vehicle::ChaseCamera*, MatchSetup::kSeats> cams{};
    for (int s = 0; s < MatchSetup::kSeats; ++s) {
        auto* o = scene.createObject(fmt::format("Seat{}Camera", s + 1), both);
        o->tag = "MainCamera";
        auto* cam = o->addComponent<engine::Camera>();
        cam->farClip = 600.0f;
        // Player 1 on the left or top half, player 2 on the right or bottom one, as the settings say.
        cam->viewport = SplitScreen::viewport(layout, s + 1, MatchSetup::kSeats);
        cam->depth = s;
        cams[size_t(s)] = o->addComponent<vehicle::ChaseCamera>();
        const float aspect = float(engine::Screen::width()) * cam->viewport.z / (float(std::max(1, engine::Screen::height())) * cam->viewport.w);
        cams[size_t(s)]->baseFieldOfView = SplitScreen::fieldOfViewFor(cams[size_t(s)]->baseFieldOfView, aspect);
    }
    return cams;
}

engine::GameObject* seatTruck(engine::Scene& scene, const MatchSetup& setup, int seat, vehicle::ChaseCamera* camera) {
    const glm::vec3 at = ArenaLevelData::kPlayerSpawn + glm::vec3((seat == 0 ? -0.5f : 0.5f) * kSeatApart, 0.0f, 0.0f);
    const int truckIndex = setup.truck[size_t(seat)];
    auto* truck = scene.instantiate(LevelTrucks::player(truckIndex), at, glm::quat(1, 0, 0, 0));
    truck->name = fmt::format("Player{}", seat + 1);
    PlayerSpawner::seatDriver(*truck, setup.driver[size_t(seat)]);
    // Player 1's keys and gamepad drive the first truck, player 2's the second.
    if (auto* controller = truck->getComponent<vehicle::TruckController>()) controller->seat = seat + 1;
    // Each radar whole in the top right corner of its own half at three quarters of its size, under
    // the seat's top row and, where the half has the window's corner, left of the pause button.
    if (auto* radar = truck->getComponent<RadarSystem>()) {
        radar->Player = truck;
        if (auto* cam = camera->gameObject().getComponent<engine::Camera>()) radar->area = cam->viewport;
        radar->PositionAlignment = AlignmentOfRadar::RightTop;
        radar->areaScale = 0.75f;
        const bool cornered = radar->area.x + radar->area.z >= 1.0f && radar->area.y + radar->area.w >= 1.0f;
        const float pixels = float(engine::Screen::width()) / engine::RectTransform::canvasSize().x;
        radar->areaInset = glm::vec2{cornered ? 116.0f : 12.0f, 84.0f} * pixels;
        // At the window's top edge it drops with the top row while the banner shows.
        radar->belowTopBanner = radar->area.y + radar->area.w >= 1.0f;
    }
    camera->target = truck;
    return truck;
}
} // namespace

void buildGamePlayTwoScene(engine::Scene& scene) {
    const MatchSetup setup = MatchSetup::load();
    const bool coop = setup.kind == MatchSetup::Kind::Coop;
    std::optional<ArenaLevelData> data;
    std::string unplayable;
    if (coop) data = ArenaLevelData::ofLevel(setup.level, unplayable);
    const ArenaPlan* plan = data ? ArenaPlan::named(data->arena) : ArenaPlan::named(MatchSetup::arenaName(setup.arena));
    if (!plan) plan = &ArenaPlan::ofEpisode(1);
    auto skies = ArenaSet::skies(*plan);
    engine::RenderSettings::current() = *skies.own;
    SoundManager::createIn(scene);
    ArenaSet arena = ArenaSet::build(scene, *plan);

    // The match is a session of two seats: a co-op level's waves run on it as a one-player level's do.
    LevelRequest request{coop ? PlayMode::Arena : PlayMode::None, coop ? setup.level : 0, {}};
    for (int s = 0; s < MatchSetup::kSeats; ++s) request.seats.push_back({setup.truck[size_t(s)], setup.driver[size_t(s)]});
    LevelSession& session = beginLevelSession(scene, request);
    if (data) session.setArenaData(std::make_shared<const ArenaLevelData>(*data));

    const auto layout = SplitLayout(DesktopSettings::splitLayout());
    auto cams = seatCameras(scene, layout);
    // While the match lasts each seat reads only its own keys and gamepad.
    scene.createObject("PlayerCount")->addComponent<PlayerCount>()->players = MatchSetup::kSeats;
    auto* referee = scene.createObject("Match")->addComponent<MatchReferee>();
    referee->kind = setup.kind;
    referee->session = &session;
    referee->arena = plan->name;
    for (int s = 0; s < MatchSetup::kSeats; ++s) referee->seats[size_t(s)] = {seatTruck(scene, setup, s, cams[size_t(s)]), cams[size_t(s)]};

    auto parts = buildMatchHud(scene, *referee, layout);
    referee->hud = parts.hud;
    if (coop) {
        auto* caption = ui::canvas(scene, "WaveIntro", 12);
        auto* band = ui::panel(caption, "WaveCaption", {{0.5f, 1.0f}, {0, -150}, {420, 96}});
        ui::label(band, "Caption", {{0.5f, 0.5f}, {0, 0}, {400, 90}}, "WAVE 2", 56, true)->color = ui::palette::gold;
        band->setActive(false);
        if (data)
            referee->levelTemplate = ArenaLevelContent::prefab(*data, {arena.GarageCamera, arena.GarageDoorAnimation, nullptr, band});
        referee->unplayable = unplayable;
        connectWaveCounter(*parts.waveCounter, session);
    } else {
        referee->roamerSpots = roamerSpots(*plan);
        for (int look = 0; look < vehicle::TruckModels::kOpponentLooks; ++look)
            referee->roamers.push_back(LevelTrucks::opponent(look, kRoamerHealth));
        for (size_t i = 0; i < referee->roamerSpots.size() && int(i) < kRoamers; ++i)
            scene.instantiate(referee->roamers[i], referee->roamerSpots[i], engine::quatFromEuler({0, 180, 0}));
    }

    auto* music = scene.createObject("GameplayMusic")->addComponent<engine::AudioSource>();
    music->clip = SoundBank::clip(arenaMusic(*plan));
    music->loop = true;
    music->volume = 0.45f;
    if (!Constant::GetMusicStatus()) music->playOnAwake = true;
}

} // namespace game
