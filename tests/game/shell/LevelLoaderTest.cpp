#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelRequest.hpp"
#include "support/LevelFolder.hpp"

#include <filesystem>
#include <optional>

using game::Constant;

namespace {

// The shipped level tables, some of them broken.
struct LevelLoaderContent : GameFixture {
    std::optional<game::testing::LevelFolder> folder;
    void SetUp() override {
        GameFixture::SetUp();
        folder.emplace("level-loader-test");
        folder->write("levels/arena/level05.json", R"({"level": 5, "EnemyWaves": )");
        folder->write("levels/arena/level06.json", R"({"level": 6, "sky": "dawn", "EnemyWaves": 1, "WaveTask": [1]})");
        folder->remove("levels/arena/level07.json");
        std::filesystem::create_directories(folder->path("levels/arena/level07.json"));
        folder->remove("levels/arena/level08.json");
        folder->write("levels/stunt/course03.json", "[");
    }
    void TearDown() override {
        folder.reset();
        GameFixture::TearDown();
    }
};

// Whatever keeps a level from being played (no such level, a file that does not parse or holds what a
// level cannot, no plain file) the loader alone turns it away: the player goes back to the menu with one
// line saying why, and nothing is placed; a level that reads is placed and stays.
TEST_F(LevelLoaderContent, ALevelThatCannotBeReadGoesHomeWithTheReason) {
    struct Case {
        game::PlayMode mode;
        int level;
        std::string line; // empty: the level is played
    };
    const Case cases[] = {
        {game::PlayMode::Arena, 4, ""},
        {game::PlayMode::Arena, 5, "level 5 is unreadable: " + folder->path("levels/arena/level05.json") + ": the table is"},
        {game::PlayMode::Arena, 6, "level 6 is unreadable: " + folder->path("levels/arena/level06.json") + ": the sky is"},
        {game::PlayMode::Arena, 7, "level 7 is unreadable: " + folder->path("levels/arena/level07.json")},
        {game::PlayMode::Arena, 8, "level 8 does not exist (no file " + folder->path("levels/arena/level08.json") + ")"},
        {game::PlayMode::Stunt, 2, ""},
        {game::PlayMode::Stunt, 3, "level 3 is unreadable: " + folder->path("levels/stunt/course03.json") + ": the table is"},
        {game::PlayMode::Stunt, 11, "level 11 does not exist (10 courses)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(game::LevelRequest::sceneOf(c.mode) + " " + std::to_string(c.level));
        engine::Log::clearCapture();
        game::LevelRequest::submit({c.mode, c.level});
        load(game::LevelRequest::sceneOf(c.mode));
        auto* loader = engine::findObjectOfType<game::LevelLoader>();
        ASSERT_TRUE(loader);
        const bool played = c.line.empty();
        EXPECT_EQ(loader->placedLevel() != nullptr, played);
        if (!played) {
            EXPECT_TRUE(engine::Log::contains("LevelLoader: " + c.line)) << c.line;
        }
        EXPECT_EQ(engine::Log::contains("returning to the menu"), !played);
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), played ? game::LevelRequest::sceneOf(c.mode) : "Loading");
        if (!played) {
            EXPECT_EQ(game::Loading::nextScene(), "MainMenu");
        }
    }
}

} // namespace
