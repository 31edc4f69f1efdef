#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/LevelProgress.hpp"
#include "game/presentation/SaveNotice.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"
#include "../SceneFixture.hpp"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SaveNoticeStrip : game::testing::SceneFixture {
    fs::path dir;
    rlimit before{};
    void SetUp() override {
        SceneFixture::SetUp();
        dir = fs::temp_directory_path() / ("save-notice-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::getrlimit(RLIMIT_FSIZE, &before);
    }
    void TearDown() override {
        giveRoomBack();
        engine::Prefs::close();
        fs::remove_all(dir);
        SceneFixture::TearDown();
    }
    // No file may grow: the save meets what a full disk does to it.
    void fillTheDisk() {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    void giveRoomBack() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    static engine::GameObject* strip() {
        auto* notice = engine::findObjectOfType<game::SaveNotice>();
        return notice ? notice->banner : nullptr;
    }
};

// The disk fills in the middle of a run: the strip comes up on the next frame, the coins are kept in
// memory, and once there is room again the next frame writes them and the strip goes.
TEST_F(SaveNoticeStrip, AFileThatStopsTakingWritesIsShownUntilTheHeldValuesAreWritten) {
    ASSERT_TRUE(engine::Prefs::open(dir.string()));
    game::CoinWallet::add(300);
    open([](engine::Scene& s) { game::SaveNotice::build(s); });
    step();
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(shown(strip()));
    fillTheDisk();
    game::CoinWallet::add(2000);
    step();
    EXPECT_TRUE(shown(strip()));
    auto* text = strip()->getComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("Progress is not being saved"), std::string::npos) << text->text;
    EXPECT_EQ(game::CoinWallet::balance(), 2300);
    step(30);
    EXPECT_TRUE(shown(strip()));
    giveRoomBack();
    step();
    EXPECT_FALSE(shown(strip()));
    engine::Prefs::close();
    ASSERT_TRUE(engine::Prefs::open(dir.string()));
    EXPECT_EQ(game::CoinWallet::balance(), 2300);
}

// A fresh install on a disk with room for the empty store and nothing more: the first run's level
// counters cannot be written, yet the game starts at level 1 (level 1's button reads the counter) and
// the strip says the progress is waiting for room.
TEST_F(SaveNoticeStrip, AFreshInstallOnAFullDiskStartsAtLevelOneWithTheStripUp) {
    ASSERT_TRUE(engine::Prefs::open(dir.string()));
    fillTheDisk();
    open(game::buildIntroScene);
    step();
    EXPECT_EQ(game::LevelProgress::arenaCounter(), 1);
    EXPECT_EQ(game::LevelProgress::stuntCounter(), 1);
    EXPECT_EQ(engine::Prefs::getInt("Level"), 1);
    EXPECT_TRUE(engine::Prefs::writesPending());
    EXPECT_TRUE(shown(strip()));
    giveRoomBack();
    step();
    EXPECT_FALSE(shown(strip()));
    engine::Prefs::close();
    ASSERT_TRUE(engine::Prefs::open(dir.string()));
    EXPECT_EQ(engine::Prefs::getInt("Level"), 1);
}

} // namespace
