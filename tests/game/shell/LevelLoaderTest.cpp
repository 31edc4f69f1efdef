#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Application.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelRequest.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using game::Constant;
namespace fs = std::filesystem;

namespace {

// A data folder of level files, some broken, in place of the game's own.
struct LevelLoaderContent : GameFixture {
    fs::path dir;
    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::temp_directory_path() / ("level-loader-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const fs::path shipped = engine::Application::assetsDir();
        fs::create_directories(dir / "levels/arena");
        fs::copy(shipped / "levels/stunt", dir / "levels/stunt");
        fs::copy_file(shipped / "levels/arena/level04.json", dir / "levels/arena/level04.json");
        std::ofstream(dir / "levels/arena/level05.json") << R"({"level": 5, "EnemyWaves": )";
        std::ofstream(dir / "levels/arena/level06.json") << R"({"level": 6, "sky": "dawn", "EnemyWaves": 1, "WaveTask": [1]})";
        fs::create_directories(dir / "levels/arena/level07.json");
        std::ofstream(dir / "levels/stunt/course03.json", std::ios::trunc) << "[";
        engine::Application::setAssetsDir(dir.string());
    }
    void TearDown() override {
        engine::Application::setAssetsDir("");
        fs::remove_all(dir);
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
        {game::PlayMode::Arena, 5, "level 5 is unreadable: " + (dir / "levels/arena/level05.json").string() + ": the table is"},
        {game::PlayMode::Arena, 6, "level 6 is unreadable: " + (dir / "levels/arena/level06.json").string() + ": the sky is"},
        {game::PlayMode::Arena, 7, "level 7 is unreadable: " + (dir / "levels/arena/level07.json").string()},
        {game::PlayMode::Arena, 8, "level 8 does not exist (no file " + (dir / "levels/arena/level08.json").string() + ")"},
        {game::PlayMode::Stunt, 2, ""},
        {game::PlayMode::Stunt, 3, "level 3 is unreadable: " + (dir / "levels/stunt/course03.json").string() + ": the table is"},
        {game::PlayMode::Stunt, 11, "level 11 does not exist (10 courses)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(game::LevelRequest::sceneOf(c.mode) + " " + std::to_string(c.level));
        engine::Log::clearCapture();
        Constant::CurrentScene = game::LevelRequest::sceneOf(c.mode);
        game::LevelRequest::submit({c.mode, c.level});
        load(Constant::CurrentScene);
        auto* loader = engine::findObjectOfType<game::LevelLoader>();
        ASSERT_TRUE(loader);
        const bool played = c.line.empty();
        EXPECT_EQ(loader->placedLevel() != nullptr, played);
        if (!played) {
            EXPECT_TRUE(engine::Log::contains("LevelLoader: " + c.line)) << c.line;
        }
        EXPECT_EQ(engine::Log::contains("returning to the menu"), !played);
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), played ? Constant::CurrentScene : "Loading");
        EXPECT_EQ(Constant::CurrentScene, played ? game::LevelRequest::sceneOf(c.mode) : "MainMenu");
    }
}

} // namespace
