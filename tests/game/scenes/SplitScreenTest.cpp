// Two players on one arena: each seat's keys drive its own truck only, its camera follows that truck in
// its half of the window, and its HUD and radar are laid out in the same half.
#include "../GameFixture.hpp"
#include "support/TwoSeatArena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

using engine::Input;
using engine::Key;
using game::SplitLayout;
using game::SplitScreen;

namespace {

// The two halves cover the window edge to edge without overlapping, player 1 on the left or on top.
TEST(SplitScreen, TheHalvesCoverTheWindowOnceWithPlayerOneLeftOrOnTop) {
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        SCOPED_TRACE(SplitScreen::layoutName(layout));
        glm::vec4 a = SplitScreen::viewport(layout, 1, 2), b = SplitScreen::viewport(layout, 2, 2);
        EXPECT_FLOAT_EQ(a.z * a.w + b.z * b.w, 1.0f);
        if (layout == SplitLayout::SideBySide) {
            EXPECT_FLOAT_EQ(a.x + a.z, b.x) << "player 2 starts where player 1 ends";
            EXPECT_EQ(a.w, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(b.y + b.w, a.y) << "player 1 sits on top (y from the bottom)";
            EXPECT_EQ(a.z, 1.0f);
        }
        EXPECT_LT(SplitScreen::hudScale(layout, 2), 1.0f);
        EXPECT_EQ(SplitScreen::viewport(layout, 1, 1), glm::vec4(0, 0, 1, 1)) << "one player has the whole window";
    }
}

// A half shows the arena as wide across as the whole 16:9 window, between 50 and 90 degrees up and down.
TEST(SplitScreen, ATallHalfWidensItsViewToShowAsMuchAcross) {
    struct Case {
        float aspect, fov;
    } cases[] = {{16.0f / 9.0f, 60.0f}, {2.0f, 54.3f}, {32.0f / 9.0f, 50.0f}, {1.2f, 81.1f}, {0.89f, 90.0f}};
    for (auto c : cases) EXPECT_NEAR(SplitScreen::fieldOfViewFor(60.0f, c.aspect), c.fov, 0.1f) << c.aspect;
}

class TwoSeats : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::LevelRequest::submit({game::PlayMode::Arena, 2});
    }
    testing_support::TwoSeatArena open(SplitLayout layout) {
        load("GamePlay");
        auto arena = testing_support::seatTwoPlayers(*engine::SceneManager::activeScene(), layout);
        // The level's opening closed, through its first wave's garage intro to the fight.
        auto* hud = engine::findObjectOfType<game::GamePlayHud>();
        frames(1);
        for (int i = 0; i < 60 * 10 && !hud->Objectivedialog->activeInHierarchy(); ++i) frames(1);
        hud->CloseObjectiveDialog();
        auto* radar = arena.trucks[1]->getComponent<game::RadarSystem>();
        for (int i = 0; i < 60 * 20 && !radar->isActiveAndEnabled(); ++i) frames(1);
        return arena;
    }
    static float travelled(engine::GameObject* truck, glm::vec3 from) { return glm::distance(truck->transform.position(), from); }
};

TEST_F(TwoSeats, EachSeatsKeysDriveItsOwnTruckAndItsCameraFollowsIt) {
    auto arena = open(SplitLayout::SideBySide);
    EXPECT_EQ(Input::players(), 2);
    glm::vec3 at[2] = {arena.trucks[0]->transform.position(), arena.trucks[1]->transform.position()};
    Input::setKey(Key::W, true, 1);
    seconds(2.0f);
    Input::setKey(Key::W, false, 1);
    EXPECT_GT(travelled(arena.trucks[0], at[0]), 4.0f) << "player 1's truck drives";
    EXPECT_LT(travelled(arena.trucks[1], at[1]), 0.5f) << "player 2's stands";
    EXPECT_GT(arena.seats[0].dashboard->truck->speed(), 5.0f) << "on player 1's read-out";
    EXPECT_EQ(arena.seats[1].dashboard->truck->speed(), 0.0f);

    // Each key, held at one seat, reaches that seat's truck alone.
    struct Case {
        Key key;
        int seat;
        float vehicle::TruckController::*input;
        float value;
    } cases[] = {{Key::Up, 2, &vehicle::TruckController::gasInput, 1.0f},
                 {Key::W, 1, &vehicle::TruckController::gasInput, 1.0f},
                 {Key::Left, 2, &vehicle::TruckController::steerInput, -1.0f},
                 {Key::D, 1, &vehicle::TruckController::steerInput, 1.0f},
                 {Key::Space, 2, &vehicle::TruckController::handbrakeInput, 1.0f},
                 {Key::S, 1, &vehicle::TruckController::brakeInput, 1.0f}};
    for (auto c : cases) {
        SCOPED_TRACE(int(c.key));
        Input::setKey(c.key, true, c.seat);
        frames(3);
        auto* own = arena.trucks[size_t(c.seat - 1)]->getComponent<vehicle::TruckController>();
        auto* other = arena.trucks[size_t(2 - c.seat)]->getComponent<vehicle::TruckController>();
        EXPECT_EQ(own->*c.input, c.value);
        EXPECT_EQ(other->*c.input, 0.0f);
        Input::setKey(c.key, false, c.seat);
        frames(1);
    }
    for (int i = 0; i < 2; ++i) {
        const auto& seat = arena.seats[size_t(i)];
        EXPECT_EQ(seat.chase->target, arena.trucks[size_t(i)]);
        EXPECT_LT(glm::distance(seat.camera->transform().position(), arena.trucks[size_t(i)]->transform.position()), 16.0f);
        EXPECT_EQ(seat.camera->viewport, SplitScreen::viewport(SplitLayout::SideBySide, i + 1, 2));
    }
    EXPECT_EQ(arena.seats[0].camera->gameObject().tag, "MainCamera") << "player 1's view is the main one, heard from";
    engine::SceneManager::loadScene("MainMenu");
    engine::SceneManager::applyPending();
    EXPECT_EQ(Input::players(), 1) << "leaving the match gives one player every key again";
}

// Every widget of a seat's HUD and its truck's radar lie inside that seat's half, in both layouts,
// clear of the band at the top centre that both players read.
TEST_F(TwoSeats, EachSeatsHudAndRadarLieInItsHalf) {
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        SCOPED_TRACE(SplitScreen::layoutName(layout));
        auto arena = open(layout);
        frames(2);
        const glm::vec2 canvas = engine::RectTransform::canvasSize();
        const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
        const engine::UiRect band = SplitScreen::sharedTopBand();
        auto clearOfBand = [&](engine::UiRect r) { return r.x >= band.x + band.w || r.x + r.w <= band.x || r.y + r.h <= band.y + 0.5f; };
        for (int i = 0; i < 2; ++i) {
            const glm::vec4 vp = SplitScreen::viewport(layout, i + 1, 2);
            const engine::UiRect half{vp.x * canvas.x, vp.y * canvas.y, vp.z * canvas.x, vp.w * canvas.y};
            int widgets = 0;
            for (auto* drawn : arena.seats[size_t(i)].hud->getComponentsInChildren<engine::Graphic>()) {
                engine::UiRect r = drawn->gameObject().getComponent<engine::RectTransform>()->canvasRect();
                SCOPED_TRACE(drawn->gameObject().name);
                EXPECT_GE(r.x, half.x - 0.5f);
                EXPECT_LE(r.x + r.w, half.x + half.w + 0.5f);
                EXPECT_GE(r.y, half.y - 0.5f);
                EXPECT_LE(r.y + r.h, half.y + half.h + 0.5f);
                EXPECT_TRUE(clearOfBand(r));
                ++widgets;
            }
            EXPECT_GT(widgets, 10);
            auto* radar = arena.trucks[size_t(i)]->getComponent<game::RadarSystem>();
            ASSERT_NE(radar, nullptr);
            // Screen pixels, from the top left.
            const float left = vp.x * W, top = (1.0f - vp.y - vp.w) * H;
            EXPECT_GE(radar->position().x, left);
            EXPECT_LE(radar->position().x + radar->Size, left + vp.z * W + 0.5f);
            EXPECT_GE(radar->position().y, top);
            EXPECT_LE(radar->position().y + radar->Size, top + vp.w * H + 0.5f);
            const float unit = W / canvas.x;
            EXPECT_TRUE(clearOfBand({radar->position().x / unit, canvas.y - (radar->position().y + radar->Size) / unit, radar->Size / unit,
                                     radar->Size / unit}));
        }
    }
}

// The two-player match: player 1's keys drive the first truck only, player 2's the second.
TEST_F(GameFixture, TheTwoPlayerMatchDrivesEachTruckFromItsOwnSeat) {
    engine::Prefs::setInt("TwoPlayerKind", 0);
    load("GamePlayTwo");
    EXPECT_EQ(Input::players(), 2);
    auto* one = engine::SceneManager::activeScene()->findByName("Player1");
    auto* two = engine::SceneManager::activeScene()->findByName("Player2");
    ASSERT_TRUE(one && two);
    for (auto* truck : {one, two}) truck->getComponent<vehicle::TruckController>()->canControl = true;
    struct Case {
        Key key;
        int seat;
    } cases[] = {{Key::W, 1}, {Key::Up, 2}};
    for (auto c : cases) {
        Input::setKey(c.key, true, c.seat);
        frames(3);
        EXPECT_EQ((c.seat == 1 ? one : two)->getComponent<vehicle::TruckController>()->gasInput, 1.0f) << c.seat;
        EXPECT_EQ((c.seat == 1 ? two : one)->getComponent<vehicle::TruckController>()->gasInput, 0.0f) << c.seat;
        Input::setKey(c.key, false, c.seat);
        frames(1);
    }
}

// The match splits the window as the settings say: each seat's camera, HUD half and radar in its
// viewport, one above the other once chosen.
TEST_F(GameFixture, TheTwoPlayerMatchSplitsTheWindowAsTheSettingsSay) {
    engine::Prefs::setInt("TwoPlayerKind", 0);
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        SCOPED_TRACE(SplitScreen::layoutName(layout));
        engine::Prefs::setInt("DesktopSplitLayout", int(layout));
        load("GamePlayTwo");
        frames(2);
        auto& scene = *engine::SceneManager::activeScene();
        const glm::vec2 canvas = engine::RectTransform::canvasSize();
        for (int seat = 1; seat <= 2; ++seat) {
            const glm::vec4 vp = SplitScreen::viewport(layout, seat, 2);
            auto* cam = scene.findByName("Seat" + std::to_string(seat) + "Camera")->getComponent<engine::Camera>();
            EXPECT_EQ(cam->viewport, vp);
            engine::UiRect half = scene.findByName("MatchHUD")->findDeep("Seat" + std::to_string(seat))->getComponent<engine::RectTransform>()->canvasRect();
            EXPECT_NEAR(half.x, vp.x * canvas.x, 0.5f);
            EXPECT_NEAR(half.y, vp.y * canvas.y, 0.5f);
            EXPECT_NEAR(half.w, vp.z * canvas.x, 0.5f);
            EXPECT_NEAR(half.h, vp.w * canvas.y, 0.5f);
            auto* radar = scene.findByName("Player" + std::to_string(seat))->getComponent<game::RadarSystem>();
            EXPECT_EQ(radar->area, vp);
        }
    }
}

} // namespace

