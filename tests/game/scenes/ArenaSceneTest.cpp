#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/presentation/AudienceController.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/data/ArenaPlan.hpp"
#include "game/scenes/ArenaSet.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/NavigationMesh.hpp"
#include "vehicle/TruckController.hpp"

using game::Constant;

namespace {

struct ArenaScene : GameFixture {};

// One level of each episode: the scene raises that episode's arena, and a truck can drive from the
// spawn to every spot of it and out of the garage.
TEST_F(ArenaScene, EachEpisodeIsFoughtInItsOwnArenaAndEverySpotCanBeReached) {
    for (int level : {4, 16, 30}) {
        const auto& plan = game::ArenaPlan::ofEpisode((level - 1) / 10 + 1);
        SCOPED_TRACE(plan.name);
        Constant::ModSelection = Constant::EpisodeArena;
        Constant::Selected_Level = level;
        load("GamePlay");
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "GamePlay");
        // Day and night come from the level's number, under the arena's own versions of them.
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

// Each arena merges its still scenery at load; the garage door, which opens, and the props, which break
// and explode, still draw on their own, and the merged crowd still takes the crowd's changing picture.
TEST_F(ArenaScene, StillSceneryIsMergedAndWhatMovesOrBreaksDrawsOnItsOwn) {
    for (int level : {4, 16, 30}) {
        SCOPED_TRACE(level);
        Constant::ModSelection = Constant::EpisodeArena;
        Constant::Selected_Level = level;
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
        Constant::ModSelection = Constant::EpisodeArena;
        Constant::Selected_Level = level;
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
            game::GamePlayHud::gph->CloseObjectiveDialog();
        }
        EXPECT_TRUE(controller.canControl);
        for (auto* o : waves->EnemyObject) EXPECT_TRUE(o->getComponent<vehicle::TruckController>()->canControl) << o->name;
    }
}

} // namespace
