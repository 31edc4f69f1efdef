#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/AudienceController.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/data/ArenaPlan.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/NavigationMesh.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

using game::Constant;

namespace {

struct ArenaScene : GameFixture {};

// One level of each episode: the scene raises that episode's arena, and a truck can drive from the
// spawn to every spot of it and out of the garage.
TEST_F(ArenaScene, EachEpisodeIsFoughtInItsOwnArenaAndEverySpotCanBeReached) {
    for (int level : {4, 16, 30}) {
        const auto& plan = game::ArenaPlan::ofEpisode((level - 1) / 10 + 1);
        SCOPED_TRACE(plan.name);
        game::LevelRequest::submit({game::PlayMode::Arena, level});
        load("GamePlay");
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "GamePlay");
        // Day and night come from the level's file, in the arena's own versions of them.
        auto skies = game::ArenaSet::skies(plan);
        auto expected = level == 4 ? skies.day : level == 16 ? skies.night : skies.own;
        EXPECT_EQ(engine::RenderSettings::current().skyName, expected->skyName);
        auto& nav = vehicle::NavigationMesh::of(*engine::SceneManager::activeScene());
        ASSERT_TRUE(nav.ready());
        const glm::vec3 spawn = game::ArenaLevelData::kPlayerSpawn;
        std::vector<glm::vec3> path;
        // Props stand on their spots, so a path to one ends at the prop's side.
        auto reach = [&](const std::vector<glm::vec3>& spots, float within) {
            for (const auto& spot : spots) {
                path.clear();
                EXPECT_TRUE(nav.findPath(spawn, spot, path)) << spot.x << ", " << spot.z;
                ASSERT_FALSE(path.empty());
                EXPECT_LT(glm::distance(glm::vec2(path.back().x, path.back().z), glm::vec2(spot.x, spot.z)), within)
                    << spot.x << ", " << spot.z;
            }
        };
        reach(plan.opponentSpots, 1.0f);
        reach(plan.propSpots, 3.5f);
        path.clear();
        EXPECT_TRUE(nav.findPath(game::ArenaLevelData::kGarageInside + glm::vec3(0, 0, -8), spawn, path)) << "out of the garage";
        // The pit is part of the ground, not a hole in it.
        for (const auto& o : plan.obstacles)
            if (o.kind == game::ArenaPlan::ObstacleKind::Pit) {
                path.clear();
                EXPECT_TRUE(nav.findPath(spawn, o.centre, path));
                EXPECT_LT(path.back().y, -1.0f) << "the path goes down into the bowl";
            }
    }
}

// Each level opens as its file says, its objective word for word as the game has always shown it: its
// sky over its arena, the objective dialog (after the cut scene where the level has one) or play at
// once with the story as a caption, and the score panels where it shows them.
TEST_F(ArenaScene, EachLevelOpensAsItsFileSays) {
    struct Case {
        int level;
        const char* sky;
        const char* objective;
    };
    const Case cases[] = {
        {1, "DaySkyBox", "Get ready for the real car wars! Eliminate your opponents"},
        {2, "DaySkyBox", "Destroy opponent Trucks and smash them"},
        {3, "DaySkyBox", "Demolish other trucks in the arena and smash them"},
        {4, "DaySkyBox", "Begin wars and Destroy every other Truck!!!"},
        {6, "DaySkyBox", "Get ready for the real Truck wars! Eliminate your opponents"},
        {7, "DaySkyBox", "Demolish other Trucks in the arena !!!!!"},
        {9, "DaySkyBox", "Begin Truck wars and Destroy every other car"},
        {12, "YardDaySkyBox", "Destroy opponent Trucks and smash them"},
        {13, "YardNightSkyBox", "Demolish other Trucks in the arena !!!!!"},
        {14, "YardNightSkyBox", "Get ready for the real Truck wars! Eliminate your opponents"},
        {17, "YardNightSkyBox", "Destroy opponent Trucks and smash them"},
        {18, "YardDuskSkyBox", ""},
        {30, "PitDuskSkyBox", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        game::LevelRequest::submit({game::PlayMode::Arena, c.level});
        load("GamePlay");
        frames(1);
        auto* hud = engine::findObjectOfType<game::GamePlayHud>();
        ASSERT_TRUE(hud);
        EXPECT_EQ(engine::RenderSettings::current().skyName, c.sky);
        const bool dialog = *c.objective != 0;
        EXPECT_EQ(hud->Objective->text, c.objective);
        EXPECT_EQ(hud->Objectivedialog->activeSelf(), dialog && c.level != 1);
        EXPECT_EQ(hud->Cutscene && hud->Cutscene->activeSelf(), c.level == 1);
        EXPECT_EQ(hud->isCloseObjective, !dialog) << "without an objective, play is on";
        EXPECT_EQ(hud->HighestScore->activeSelf(), c.level == 13);
    }
}

// Each arena merges its still scenery at load; the garage door, which opens, and the props, which break
// and explode, still draw on their own, and the merged crowd still takes the crowd's changing picture.
TEST_F(ArenaScene, StillSceneryIsMergedAndWhatMovesOrBreaksDrawsOnItsOwn) {
    for (int level : {4, 16, 30}) {
        SCOPED_TRACE(level);
        game::LevelRequest::submit({game::PlayMode::Arena, level});
        load("GamePlay");
        frames(2);
        auto* arena = engine::SceneManager::activeScene()->findByName("Arena");
        ASSERT_TRUE(arena);
        size_t merged = 0, off = 0;
        for (auto* r : arena->getComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->gameObject().name.rfind("Static", 0) == 0) ++merged;
            if (!r->enabled()) ++off;
        }
        EXPECT_GT(merged, 0u);
        EXPECT_GT(off, merged) << "each merged mesh stands for two pieces or more";
        auto* door = arena->findDeep("Door");
        ASSERT_TRUE(door);
        EXPECT_TRUE(door->getComponent<engine::MeshRenderer>()->enabled());
        auto* props = engine::SceneManager::activeScene()->findByName("Props");
        ASSERT_TRUE(props);
        for (auto* r : props->getComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(r->enabled()) << r->gameObject().path();
        auto* audience = arena->getComponentInChildren<game::AudienceController>();
        ASSERT_TRUE(audience);
        auto* crowd = arena->findDeep("StaticCrowd");
        ASSERT_TRUE(crowd);
        EXPECT_EQ(crowd->getComponent<engine::MeshRenderer>()->material, audience->mAudienceMaterial);
    }
}

// The arena scene wires the HUD's opening to the level it placed: the first wave drives out as the level
// opens, and the trucks take control when play begins (at once without an objective to close).
TEST_F(ArenaScene, TheOpeningBringsTheFirstWaveOnAndPlayHandsOverControl) {
    for (int level : {4, 18}) {
        SCOPED_TRACE(level);
        game::LevelRequest::submit({game::PlayMode::Arena, level});
        load("GamePlay");
        frames(2);
        auto* waves = engine::findObjectOfType<game::LevelBaseTask>();
        ASSERT_TRUE(waves);
        ASSERT_FALSE(waves->EnemyObject.empty());
        for (auto* o : waves->EnemyObject) EXPECT_TRUE(o->activeInHierarchy()) << o->name;
        auto* player = engine::findWithTag("Player");
        ASSERT_TRUE(player);
        auto& controller = *player->getComponent<vehicle::TruckController>();
        if (level == 4) {
            EXPECT_FALSE(controller.canControl) << "the objective is still open";
            engine::findObjectOfType<game::GamePlayHud>()->CloseObjectiveDialog();
        }
        EXPECT_TRUE(controller.canControl);
        for (auto* o : waves->EnemyObject) EXPECT_TRUE(o->getComponent<vehicle::TruckController>()->canControl) << o->name;
    }
}

} // namespace
