// A level added as one file, as docs/howto.md tells: a copy of level 30 saved as level 31 in a data
// folder of its own is read, found sound, placed, and played and won by the bot.
#include "app/Autoplay.hpp"
#include "app/BotSkill.hpp"
#include "game/shell/Loading.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "support/LevelFolder.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

using game::Constant;

namespace {

struct AddedLevel : GameFixture {
    std::optional<game::testing::LevelFolder> folder;
    void SetUp() override {
        GameFixture::SetUp();
        folder.emplace("added-level-test");
        // The steps of the how-to: copy level30.json, give it its number and episode.
        auto level = nlohmann::json::parse(std::ifstream(folder->path("levels/arena/level30.json")));
        level["level"] = 31;
        level["episode"] = 4;
        folder->write("levels/arena/level31.json", level.dump(1));
    }
    void TearDown() override {
        folder.reset();
        GameFixture::TearDown();
    }
};

TEST_F(AddedLevel, ACopyOfLevel30AsLevel31IsPlayedAndWonByTheBot) {
    std::string error;
    auto data = game::ArenaLevelData::ofLevel(31, error);
    ASSERT_TRUE(data) << error;
    for (const auto& p : data->problems()) ADD_FAILURE() << p;

    // Level 31 is the highest open level, played in the truck a player owns by level 30.
    engine::Prefs::setInt(Constant::level, 31);
    engine::Prefs::setInt(Constant::SelectedCar, game::TruckCatalog::ownedBefore(30, 2000));
    game::LevelRequest::submit(game::LevelRequest::withSavedGarage(game::PlayMode::Arena, 31));
    load("GamePlay");
    auto* loader = engine::findObjectOfType<game::LevelLoader>();
    ASSERT_TRUE(loader && loader->placedLevel());
    EXPECT_EQ(loader->placedLevel()->name, "ArenaLevel31");
    EXPECT_FALSE(engine::Log::contains("level 31")) << "no line about the level: it is sound and placed";

    // The expert bot plays it as a player would, a lost try restarted as in the campaign.
    app::Autoplay bot(1, app::BotSkill::of(app::BotSkill::Level::Expert));
    auto won = [&bot] { return !bot.played().empty() && bot.played().back().won; };
    for (int frame = 0; frame < 60 * 900 && !won(); ++frame) {
        bot.beforeFrame();
        frames(1);
    }
    ASSERT_TRUE(won()) << "level 31 not won in 15 minutes of play";
    const auto& play = bot.played().back();
    EXPECT_TRUE(play.arena);
    EXPECT_EQ(play.level, 31);
    int asked = 0;
    for (int wave : data->WaveTask) asked += wave;
    EXPECT_GE(play.wrecked, asked) << "every wave of level 30's table fought";
    EXPECT_EQ(engine::Prefs::getInt(Constant::level), 32) << "the win opens the level after it";
}

} // namespace
