#include "../../engine/EngineFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/presentation/SoundManager.hpp"

namespace {

using game::AnimationHandler;

class AnimationHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sound = game::SoundManager::createIn(scene());
        auto* o = scene().createObject("AnimationHandler");
        // Fields are set before the handler wakes, as a scene builder does.
        scene().beginBatch();
        handler = o->addComponent<AnimationHandler>();
        // Pointers to members let one loop create and assign all eight pieces. They share a pose,
        // scale zero at (300, 300), that differs from the targets the tests expect, so both
        // arriving and rewinding can be seen.
        for (auto [field, name] : std::initializer_list<std::pair<engine::RectTransform* AnimationHandler::*, const char*>>{
                 {&AnimationHandler::MenuFooter, "MenuFooter"}, {&AnimationHandler::MenuHeader, "MenuHeader"},
                 {&AnimationHandler::SettingsBtn, "SettingsBtn"}, {&AnimationHandler::RateusBtn, "RateusBtn"},
                 {&AnimationHandler::MoregamesBtn, "MoregamesBtn"}, {&AnimationHandler::DailybonusBtn, "DailybonusBtn"},
                 {&AnimationHandler::Coins, "Coins"}, {&AnimationHandler::PlayBtn, "PlayBtn"}}) {
            auto* rt = scene().createObject(name)->addComponent<engine::RectTransform>();
            rt->scale = {0, 0};
            rt->anchoredPosition = {300, 300};
            handler->*field = rt;
        }
        // The animator starts disabled, so its becoming enabled marks the moment the play button
        // begins to pulse.
        handler->PlayBtn->gameObject().addComponent<engine::Animator>()->setEnabled(false);
        handler->Logo = scene().createObject("Logo");
        handler->coinsText = scene().createObject("coinsText")->addComponent<engine::Text>();
        scene().endBatch();
        frames(1);
    }
    // Steps until `done` holds; returns the real seconds it took (one frame of slack either way).
    float secondsUntil(const std::function<bool()>& done, float limit = 6.0f) {
        float t = 0.0f;
        // The limit keeps a condition that does not come true from hanging the test; the returned
        // time is then about six seconds and misses the expected value.
        while (!done() && t < limit) {
            frames(1);
            t += 1.0f / 60.0f;
        }
        return t;
    }
    // Counts every coin sound played so far, so callers subtract the count they took beforehand.
    int coinSounds() {
        int n = 0;
        for (const auto& p : engine::AudioSystem::played()) n += p.clip == "coinsSound";
        return n;
    }

    game::SoundManager* sound = nullptr;
    AnimationHandler* handler = nullptr;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(AnimationHandlerTest, MenuEntranceShowsTheLogoAtTwoAndAHalfSecondsThenGrowsPlay) {
    handler->MenuAnimation();
    EXPECT_FALSE(handler->Logo->activeSelf());
    float logo = secondsUntil([&] { return handler->Logo->activeSelf(); });
    EXPECT_NEAR(logo, 2.5f, 1.5f * kFrame);
    // When the logo appears, the footer, header, coins and daily bonus button have already
    // arrived, while the play button is still at scale zero.
    EXPECT_FLOAT_EQ(handler->MenuFooter->anchoredPosition.y, 50.0f);
    EXPECT_FLOAT_EQ(handler->MenuHeader->anchoredPosition.y, -50.0f);
    EXPECT_FLOAT_EQ(handler->Coins->anchoredPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(handler->DailybonusBtn->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(handler->PlayBtn->scale.x, 0.0f);
    // Each wait begins where the last one ended, so the times are summed: 2.5 seconds for the
    // logo, 3.5 for the growth, 4.0 for the pulse. Every wait can add its own slack, hence the
    // wider tolerance.
    float grow = logo + secondsUntil([&] { return handler->PlayBtn->scale.x > 0.0f; });
    EXPECT_NEAR(grow, 3.5f, 2.5f * kFrame);
    auto* animator = handler->PlayBtn->gameObject().getComponent<engine::Animator>();
    float pulse = grow + secondsUntil([&] { return animator->enabled(); });
    EXPECT_NEAR(pulse, 4.0f, 2.5f * kFrame);
}

TEST_F(AnimationHandlerTest, WaitsRunOnRealTimeWhenTheGameIsStopped) {
    engine::Time::setTimeScale(0.0f);
    handler->MenuAnimation();
    EXPECT_NEAR(secondsUntil([&] { return handler->Logo->activeSelf(); }), 2.5f, 1.5f * kFrame);
}

TEST_F(AnimationHandlerTest, ReplayingAnEntranceStartsAgainFromTheLaidOutPose) {
    handler->MenuAnimation();
    secondsUntil([&] { return handler->PlayBtn->scale.x >= 1.0f; });
    // No frame runs between this call and the checks, so the rewind to the starting pose has to
    // happen inside the call.
    handler->MenuAnimation();
    EXPECT_FLOAT_EQ(handler->MenuFooter->anchoredPosition.y, 300.0f);
    EXPECT_FLOAT_EQ(handler->SettingsBtn->scale.x, 0.0f);
}

// Every panel's entrance table: each header, footer, card and button leaves its laid-out pose when its
// step begins and ends where the table puts it.
TEST_F(AnimationHandlerTest, EachPanelsEntranceMovesEveryPieceOnItsScheduleToItsPlace) {
    enum class Kind { X, Y, Grow };
    struct Piece {
        engine::RectTransform* AnimationHandler::*field;
        Kind kind;
        float to;     // the slide's end (a grow ends at scale 1)
        float begins; // seconds after the entrance is asked for
    };
    struct Entrance {
        const char* name;
        // A plain function rather than a member-function pointer: GCC 12's undefined-behaviour
        // sanitizer misreads a call through one stored in this table.
        void (*play)(AnimationHandler&);
        std::vector<Piece> pieces;
    };
    using H = AnimationHandler;
    const Entrance entrances[] = {
        {"arena levels", [](H& h) { h.LevelArenaAnimation(); },
         {{&H::ArenaLevelHeader, Kind::Y, -50, 0.5f}, {&H::ArenaLevelFooter, Kind::Y, 115, 0.75f}, {&H::BackBtn, Kind::Grow, 1, 1.0f},
          {&H::LevelContent, Kind::X, 0, 1.25f}}},
        {"stunt levels", [](H& h) { h.LevelStuntAnimation(); },
         {{&H::StuntLevelHeader, Kind::Y, -50, 0.5f}, {&H::StuntLevelFooter, Kind::Y, 115, 0.75f}, {&H::StuntBackBtn, Kind::Grow, 1, 1.0f},
          {&H::StuntLevelContent, Kind::X, 0, 1.25f}}},
        {"truck garage", [](H& h) { h.CarSelectionAnimation(); },
         {{&H::CarSelectionHeader, Kind::Y, 0, 0.25f}, {&H::CarSelectionFooter, Kind::Y, 225, 0.75f}, {&H::BackCarBtn, Kind::Grow, 1, 1.25f},
          {&H::GoBtn, Kind::Grow, 1, 1.5f}, {&H::StatsCarSelection, Kind::Grow, 1, 1.75f}}},
        {"driver garage", [](H& h) { h.CharSelectionAnimation(); },
         {{&H::CharSelectionHeader, Kind::Y, 0, 0.25f}, {&H::CharSelectionFooter, Kind::Y, 225, 0.75f}, {&H::BackCharBtn, Kind::Grow, 1, 1.25f},
          {&H::GoBtnChar, Kind::Grow, 1, 1.5f}, {&H::StatsCharSelection, Kind::Grow, 1, 1.6f}}},
        {"mode cards", [](H& h) { h.ModsSelectionAnimation(); },
         {{&H::ModHeader, Kind::Y, -50, 0.25f}, {&H::ModFooter, Kind::Y, 50, 0.5f}, {&H::ModBackBtn, Kind::Grow, 1, 1.0f},
          {&H::ArenaModCard, Kind::X, -670, 1.25f}, {&H::WhirlPoolCard, Kind::X, 670, 1.5f}, {&H::StuntModCard, Kind::Y, 0, 1.75f},
          {&H::TwoPlayerModCard, Kind::Y, 0, 1.75f}}},
    };
    for (const auto& e : entrances) {
        SCOPED_TRACE(e.name);
        for (const auto& p : e.pieces) {
            auto* rt = scene().createObject("Piece")->addComponent<engine::RectTransform>();
            rt->scale = {0, 0};
            rt->anchoredPosition = {300, 300};
            handler->*p.field = rt;
        }
        frames(1);
        e.play(*handler);
        std::vector<float> began(e.pieces.size(), -1.0f);
        for (int frame = 1; frame <= 5 * 60; ++frame) {
            frames(1);
            for (size_t i = 0; i < e.pieces.size(); ++i) {
                const auto* rt = handler->*e.pieces[i].field;
                bool moved = rt->scale.x > 0.0f || rt->anchoredPosition != glm::vec2(300, 300);
                if (moved && began[i] < 0.0f) began[i] = float(frame) * kFrame;
            }
        }
        for (size_t i = 0; i < e.pieces.size(); ++i) {
            const Piece& p = e.pieces[i];
            const auto* rt = handler->*p.field;
            SCOPED_TRACE(i);
            EXPECT_NEAR(began[i], p.begins, 1.5f * kFrame);
            const float end = p.kind == Kind::Grow ? rt->scale.x : p.kind == Kind::X ? rt->anchoredPosition.x : rt->anchoredPosition.y;
            EXPECT_FLOAT_EQ(end, p.kind == Kind::Grow ? 1.0f : p.to);
        }
    }
}

TEST_F(AnimationHandlerTest, CoinCountUpFlashesTheListWithOneCoinSoundEachAndEndsOnTheSavedTotal) {
    struct Case {
        std::vector<int> list;
        float seconds;
    };
    engine::Prefs::setInt("Coins", 1750);
    for (const auto& c : {Case{{}, 0.1f}, Case{{100, 200, 300}, 0.34f}}) {
        SCOPED_TRACE(c.list.size());
        handler->coinsSwitch = c.list;
        const int before = coinSounds();
        // Both amounts end on the saved 1750, so the granted number is not added to the total
        // shown. Two passes also explain the sound count: three entries give 6 sounds, an empty
        // list gives 0.
        for (int granted : {0, 1000}) {
            // Without clearing, the 1750 left by the previous pass would end the wait at once.
            handler->coinsText->text.clear();
            handler->CoinsAnimation(granted);
            if (!c.list.empty()) {
                // The first entry is on display as soon as the call returns, before any frame has
                // run.
                EXPECT_EQ(handler->coinsText->text, "100");
            }
            float took = secondsUntil([&] { return handler->coinsText->text == "1750"; });
            EXPECT_NEAR(took, c.seconds, 1.5f * kFrame);
            frames(30);
        }
        frames(1);
        EXPECT_EQ(coinSounds() - before, 2 * int(c.list.size()));
    }
    EXPECT_TRUE(engine::Log::contains("Coins Animation 2"));
}

} // namespace
