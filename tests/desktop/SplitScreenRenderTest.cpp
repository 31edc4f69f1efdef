// The first level of the last episode split for two, drawn offscreen in both layouts: each half shows its own truck
// in its own picture with its seat's badge and health bar, and a dark seam between the halves.
// With BRAKESTORM_TEST_SHOTS=DIR the frames are also saved there, at 1280x720 and 1920x1080.
#include "OffscreenFixture.hpp"
#include "PicturePoint.hpp"
#include "../game/ReturningPlayer.hpp"
#include "support/TwoSeatArena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;
using game::SplitLayout;

namespace {

class SplitScreenRender : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        prepare();
    }
    void prepare() {
        game::registerGameScenes();
        game::testing::saveAReturningPlayer();
    }
    // Level 21 split for two, from its start (its objective closed) a second and a half played (not drawn, to get there sooner).
    testing_support::TwoSeatArena play(SplitLayout layout) {
        game::LevelRequest::submit({game::PlayMode::Arena, 21});
        SceneManager::loadScene("GamePlay");
        SceneManager::applyPending();
        auto arena = testing_support::seatTwoPlayers(*SceneManager::activeScene(), layout);
        Runtime::setBackend(nullptr);
        auto objective = [] {
            auto* hud = findObjectOfType<game::GamePlayHud>();
            return hud && hud->Objectivedialog && hud->Objectivedialog->activeInHierarchy() ? hud : nullptr;
        };
        auto* truck = arena.trucks[0]->getComponent<vehicle::TruckController>();
        for (int i = 0; i < 60 * 40 && !objective() && !truck->canControl; ++i) Runtime::step(1 / 60.0f);
        if (auto* hud = objective()) hud->CloseObjectiveDialog();
        for (int i = 0; i < 90; ++i) Runtime::step(1 / 60.0f);
        Runtime::setBackend(window_.get());
        frames(3);
        return arena;
    }
    void keepPicture(SplitLayout layout) {
        const char* dir = std::getenv("BRAKESTORM_TEST_SHOTS");
        if (!dir) return;
        std::string file = std::string(dir) + "/split-" + (layout == SplitLayout::Stacked ? "stacked" : "side-by-side") + "-" +
                           std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ".png";
        EXPECT_TRUE(window_->screenshot(file)) << file;
    }
    void expectBothHalves(const testing_support::TwoSeatArena& arena, SplitLayout layout) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i + 1);
            const auto& seat = arena.seats[size_t(i)];
            glm::vec3 truck = arena.trucks[size_t(i)]->transform.position();
            auto body = testing_support::onPicture(*seat.camera, truck + glm::vec3(0, 1.2f, 0));
            ASSERT_TRUE(body) << "the seat's truck is in its half";
            const glm::vec4 vp = seat.camera->viewport;
            EXPECT_GE(body->x, vp.x);
            EXPECT_LE(body->x, vp.x + vp.z);
            EXPECT_GE(1.0f - body->y, vp.y);
            EXPECT_LE(1.0f - body->y, vp.y + vp.w);
            auto* badge = seat.hud->findDeep("SeatBadge");
            ASSERT_NE(badge, nullptr);
            glm::vec2 at = centreOf(*badge) + glm::vec2(0.0f, 0.35f * badge->getComponent<RectTransform>()->canvasRect().h /
                                                                   RectTransform::canvasSize().y);
            Rgb colour = probe(at.x, at.y);
            if (i == 0) EXPECT_GT(colour.r, colour.b + 80) << "player 1's badge is orange";
            else EXPECT_GT(colour.g, colour.r + 60) << "player 2's badge is teal";
            // The bar's fill, from its left end: green to red as the truck takes damage.
            auto* bar = seat.hud->findDeep("HealthBar");
            ASSERT_NE(bar, nullptr);
            UiRect r = bar->getComponent<RectTransform>()->canvasRect();
            glm::vec2 size = RectTransform::canvasSize();
            Rgb health = probe((r.x + r.w * 0.04f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y);
            EXPECT_GT(std::max(health.r, health.g), 150) << "the health bar shows";
            EXPECT_LT(health.b, 120);
        }
        Rgb seam = layout == SplitLayout::Stacked ? probe(0.3f, 0.5f) : probe(0.5f, 0.7f);
        EXPECT_LT(seam.r + seam.g + seam.b, 60) << "the seam between the halves is dark";
    }
};

TEST_F(SplitScreenRender, BothLayoutsShowEachPlayersTruckAndHudInTheirHalf) {
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        SCOPED_TRACE(game::SplitScreen::layoutName(layout));
        auto arena = play(layout);
        expectBothHalves(arena, layout);
        keepPicture(layout);
    }
    if (!std::getenv("BRAKESTORM_TEST_SHOTS")) return;
    DesktopOptions full;
    full.width = 1920;
    full.height = 1080;
    ASSERT_TRUE(open(full));
    prepare();
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        auto arena = play(layout);
        expectBothHalves(arena, layout);
        keepPicture(layout);
    }
}

} // namespace
