#include "app/Autoplay.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

using game::Constant;
using game::GamePlayHud;

namespace {

struct OpeningSkip : GameFixture {
    // Presses and lets go of the skip button where it is drawn, as a mouse or a finger does.
    void clickSkip() {
        auto* skip = engine::SceneManager::activeScene()->findByName("SkipCutScene");
        ASSERT_TRUE(skip);
        auto rect = skip->getComponent<engine::RectTransform>()->canvasRect();
        auto size = engine::RectTransform::canvasSize();
        glm::vec2 at{(rect.x + rect.w / 2) / size.x, 1.0f - (rect.y + rect.h / 2) / size.y};
        engine::Input::setPointer(at, true);
        frames(1);
        engine::Input::setPointer(at, false);
        frames(1);
    }
    // Enter on the button that has the focus (the gamepad's A arrives as the same key: the window's
    // input tests hold that mapping).
    void enter() {
        engine::Input::setKey(engine::Key::Enter, true);
        frames(1);
        engine::Input::setKey(engine::Key::Enter, false);
        frames(1);
    }
};

// The opening of level 1 skipped at its first frame, half-way and on its last frame, by a click or by
// Enter: the first wave drives, and the bot then wins the level as it does after the whole film.
TEST_F(OpeningSkip, SkippingTheCutSceneAtAnyMomentLeavesLevelOneWinnable) {
    enum class Path { Click, Enter };
    struct Case {
        const char* moment;
        float at; // seconds into the cut scene
        Path path;
    };
    const float last = GamePlayHud::kCutSceneSeconds - 2.0f / 60.0f;
    const Case cases[] = {
        {"first frame", 0.0f, Path::Click}, {"first frame", 0.0f, Path::Enter}, {"mid-way", 9.0f, Path::Click},
        {"mid-way", 9.0f, Path::Enter},     {"last frame", last, Path::Click},  {"last frame", last, Path::Enter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.moment) + (c.path == Path::Click ? ", clicked" : ", Enter"));
        TearDown();
        SetUp();
        game::LevelRequest::submit({game::PlayMode::Arena, 1});
        load("GamePlay");
        frames(1);
        auto* hud = engine::findObjectOfType<game::GamePlayHud>();
        ASSERT_TRUE(hud && hud->Cutscene && hud->Cutscene->activeInHierarchy());
        seconds(c.at);
        ASSERT_TRUE(hud->Cutscene->activeInHierarchy()) << "the film is still on";
        c.path == Path::Click ? clickSkip() : enter();
        EXPECT_TRUE(hud->cutSceneSkipped());
        EXPECT_FALSE(hud->Cutscene->activeInHierarchy());
        auto* wave = engine::SceneManager::activeScene()->findByName("EnemyObject");
        ASSERT_TRUE(wave);
        EXPECT_TRUE(wave->activeInHierarchy()) << "the first wave has taken the convoy's place";
        for (auto* ai : wave->getComponentsInChildren<vehicle::DrivingAI>(true)) EXPECT_TRUE(ai->isActiveAndEnabled());
        // The bot closes the objective and plays on.
        app::Autoplay bot(1);
        bool won = false;
        for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
            bot.beforeFrame();
            frames(1);
            won = hud->LevelComplete->activeInHierarchy();
        }
        EXPECT_TRUE(won) << "level 1 was not won within two minutes of play";
    }
}

} // namespace
