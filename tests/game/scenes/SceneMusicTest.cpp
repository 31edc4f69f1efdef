// Each arena plays its own piece, and the scene before a level or the menu has that piece made ahead,
// so its first note sounds as the scene opens.
#include "../GameFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "game/shell/Loading.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/scenes/SceneMusic.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <algorithm>

using game::Constant;

namespace {

struct SceneMusic : GameFixture {};

// Asked for ahead (or made already: the bank is shared by every test of a run).
bool prepared(const std::string& name) {
    auto all = engine::AudioSystem::takePrepared();
    return game::SoundBank::clip(name)->ready() ||
           std::any_of(all.begin(), all.end(), [&](const engine::AudioClipPtr& c) { return c->name == name; });
}

TEST_F(SceneMusic, EachArenaPlaysItsPieceAndTheLoadingScreenMakesItAhead) {
    struct Case {
        int level;
        const char* music;
    };
    for (Case c : {Case{1, "gamePlayMusic"}, Case{15, "gamePlayMusicSteelYard"}, Case{30, "gamePlayMusicIronPit"}}) {
        SCOPED_TRACE(c.level);
        game::LevelRequest::submit({game::PlayMode::Arena, c.level});
        EXPECT_EQ(game::sceneMusic(Constant::GameplayScreen), c.music);
        engine::AudioSystem::takePrepared();
        game::Loading::open(Constant::GameplayScreen);
        engine::SceneManager::applyPending();
        EXPECT_TRUE(prepared(c.music)) << "asked for while the loading screen shows";
        load(Constant::GameplayScreen);
        auto* music = engine::SceneManager::activeScene()->findByName("GameplayMusic");
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->getComponent<engine::AudioSource>()->clip->name, c.music);
    }
    game::LevelRequest::submit({game::PlayMode::Stunt, 1});
    EXPECT_EQ(game::sceneMusic(Constant::GameplayScreenStunt), "gamePlayMusic");
    EXPECT_EQ(game::sceneMusic(Constant::HomeScreen), "menuMusic");
    load("Splash");
    EXPECT_TRUE(prepared("menuMusic")) << "the menu's piece is made while the splash shows";
}

} // namespace
