// Frames of the real menu and arena, drawn offscreen and probed where the camera says the sky, the
// floor, the player's truck and the HUD's widgets must be: a blank, black or misplaced frame fails.
#include "OffscreenFixture.hpp"
#include "PicturePoint.hpp"
#include "../game/ReturningPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/presentation/SmoothFollowMainMenu.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/GroundShadow.hpp"
#include "engine/ui/Canvas.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

#include <cstdio>

#include <optional>

using namespace engine;

namespace {

int distance(OffscreenFixture::Rgb a, OffscreenFixture::Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string str(OffscreenFixture::Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

} // namespace

class GameScenesRender : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        game::registerGameScenes();
        // No privacy notice, bonus dialogs or start-up advert over the picture.
        game::testing::saveAReturningPlayer();
        Log::clearCapture();
    }
    // The renderer found every picture the scene asked for by name (the game adds its own).
    void TearDown() override {
        if (!IsSkipped()) {
            EXPECT_FALSE(Log::contains("no picture named")) << "a picture the scene draws is missing";
        }
        OffscreenFixture::TearDown();
    }
    void open(const std::string& scene) {
        SceneManager::loadScene(scene);
        SceneManager::applyPending();
    }
    // Runs the game without drawing (faster), then draws a few frames to look at.
    void play(int headlessFrames) {
        Runtime::setBackend(nullptr);
        for (int i = 0; i < headlessFrames; ++i) Runtime::step(1 / 60.0f);
        Runtime::setBackend(window_.get());
        frames(3);
    }
    static glm::vec3 ahead(const Camera& cam) {
        return glm::normalize(glm::vec3(cam.transform().forward().x, 0, cam.transform().forward().z));
    }
    // The sky straight ahead of the camera, as high as the picture reaches.
    void expectSky(const Camera& cam) {
        glm::vec3 eye = cam.transform().position();
        // The highest point straight ahead that is still in the picture: above stands and walls.
        std::optional<glm::vec2> skyAt;
        for (float deg = 40.0f; deg > 0.0f && !skyAt; deg -= 0.5f)
            skyAt = testing_support::onPicture(cam, eye + (ahead(cam) * std::cos(glm::radians(deg)) + glm::vec3(0, std::sin(glm::radians(deg)), 0)) * 500.0f);
        ASSERT_TRUE(skyAt) << "the camera sees no sky";
        Rgb sky = probe(skyAt->x, skyAt->y);
        const RenderSettings& rs = RenderSettings::current();
        Rgb top{int(rs.skyTop.r * 255), int(rs.skyTop.g * 255), int(rs.skyTop.b * 255)};
        Rgb horizon{int(rs.skyHorizon.r * 255), int(rs.skyHorizon.g * 255), int(rs.skyHorizon.b * 255)};
        EXPECT_LT(std::min(distance(sky, top), distance(sky, horizon)), 150) << "sky " << str(sky);
        EXPECT_GT(sky.r + sky.g + sky.b, 150) << "a day sky is not dark: " << str(sky);
        sky_ = sky;
    }
    // The floor a little way beyond `ground` and to its side, where no truck stands.
    void expectFloor(const Camera& cam, glm::vec3 ground) {
        auto floorAt = testing_support::onPicture(cam, glm::vec3(ground.x, 0, ground.z) + ahead(cam) * 6.0f + glm::vec3(3.0f, 0, 0));
        ASSERT_TRUE(floorAt) << "the camera sees no floor";
        Rgb floor = probe(floorAt->x, floorAt->y);
        EXPECT_GT(floor.r, floor.b + 25) << "packed dirt is warm brown: " << str(floor);
        floor_ = floor;
    }
    // A truck's body, standing out from the floor (and the sky when there is one).
    void expectTruck(const Camera& cam, glm::vec3 truck) {
        auto truckAt = testing_support::onPicture(cam, truck + glm::vec3(0, 1.2f, 0));
        ASSERT_TRUE(truckAt) << "the truck is off screen";
        Rgb body = probe(truckAt->x, truckAt->y);
        EXPECT_GT(distance(body, floor_), 60) << "truck " << str(body) << " against floor " << str(floor_);
        if (sky_) {
            EXPECT_GT(distance(body, *sky_), 60) << "truck " << str(body) << " against sky " << str(*sky_);
        }
    }
    Rgb floor_{};
    std::optional<Rgb> sky_;
};

TEST_F(GameScenesRender, MenuShowsItsBackdropTruckAndPlayButton) {
    open("MainMenu");
    play(300);
    auto* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The backdrop camera circles the truck it follows.
    auto* follow = cam->gameObject().getComponent<game::SmoothFollowMainMenu>();
    ASSERT_NE(follow, nullptr);
    ASSERT_FALSE(follow->target.empty());
    glm::vec3 truck = follow->target[size_t(follow->currentTargetIndex()) % follow->target.size()]->position();
    expectFloor(*cam, truck);
    expectTruck(*cam, truck);
    auto* play = SceneManager::activeScene()->findByName("PlayBtn");
    ASSERT_NE(play, nullptr);
    glm::vec2 at = centreOf(*play);
    Rgb button = probe(at.x, at.y);
    EXPECT_GT(button.r, 180) << "the orange Play button: " << str(button);
    EXPECT_GT(button.r, button.b + 100) << str(button);
}

TEST_F(GameScenesRender, ArenaLevelOneShowsSkyFloorTruckAndHealthBar) {
    game::LevelRequest::submit({game::PlayMode::Arena, 1});
    open("GamePlay");
    // Through the opening cut scene to the objective, closed: the level proper.
    Runtime::setBackend(nullptr);
    auto objectiveUp = [] {
        auto* hud = engine::findObjectOfType<game::GamePlayHud>();
        return hud && hud->Objectivedialog && hud->Objectivedialog->activeInHierarchy();
    };
    for (int i = 0; i < 60 * 40 && !objectiveUp(); ++i) Runtime::step(1 / 60.0f);
    ASSERT_TRUE(objectiveUp());
    engine::findObjectOfType<game::GamePlayHud>()->CloseObjectiveDialog();
    play(90);

    auto* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* player = findWithTag("Player");
    ASSERT_NE(player, nullptr);
    glm::vec3 truck = player->transform.position();
    expectSky(*cam);
    expectFloor(*cam, truck);
    expectTruck(*cam, truck);

    auto* bar = engine::findObjectOfType<game::GamePlayHud>()->HealthBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->activeInHierarchy());
    glm::vec2 at = centreOf(*bar);
    EXPECT_LT(at.x, 0.4f) << "the health bar sits top left";
    EXPECT_LT(at.y, 0.2f);
    Rgb health = probe(at.x, at.y);
    EXPECT_GT(health.g, health.r + 40) << "full health is green: " << str(health);
    EXPECT_GT(health.g, health.b + 40) << str(health);
}

// Each arena at its darkest sky (the Dust Bowl by day, the Steel Yard at night, the Iron Pit at dusk):
// the opponents in the picture stand out from the floor round them. Measured as the contrast ratio of
// relative luminance, (lighter + 0.05) / (darker + 0.05), between points on their bodies and on the floor
// either side of them, with the interface hidden; and again with the paint's glow after dark put out,
// which is how the trucks looked before it.
TEST_F(GameScenesRender, OpponentsStandOutFromTheFloorAtEachArenasDarkestSky) {
    auto linear = [](int c) {
        float v = float(c) / 255.0f;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    auto luminance = [&](Rgb c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
    struct Case {
        int level;
        const char* arena;
        float least; // the contrast each must reach (by day there is no glow, and the figure is the trucks' own)
    };
    for (const Case& c : {Case{5, "Dust Bowl, day", 1.4f}, Case{13, "Steel Yard, night", 2.0f}, Case{21, "Iron Pit, dusk", 1.6f}}) {
        SCOPED_TRACE(c.arena);
        game::LevelRequest::submit({game::PlayMode::Arena, c.level});
        open("GamePlay");
        play(2);
        if (auto* hud = engine::findObjectOfType<game::GamePlayHud>(); hud && hud->Objectivedialog && hud->Objectivedialog->activeInHierarchy())
            hud->CloseObjectiveDialog();
        play(30);
        auto* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        // The first wave stopped across the floor ahead, facing away (their headlights' pools out of sight
        // behind them), each on its own patch of floor.
        cam->gameObject().getComponent<vehicle::ChaseCamera>()->setEnabled(false);
        const glm::vec3 eye = cam->transform().position(), right = cam->transform().right(), fwd = ahead(*cam);
        std::vector<vehicle::TruckController*> trucks;
        int placed = 0;
        for (auto* t : vehicle::TruckController::all()) {
            if (!t->gameObject().activeInHierarchy()) continue;
            trucks.push_back(t);
            if (!t->gameObject().compareTag("Enemy") || placed == 3) continue;
            if (auto* ai = t->gameObject().getComponent<vehicle::DrivingAI>()) ai->setEnabled(false);
            t->canControl = false;
            glm::vec3 spot = glm::vec3(eye.x, 0.4f, eye.z) + fwd * (16.0f + 7.0f * float(placed)) + right * (placed % 2 ? 5.0f : -5.0f);
            t->placeAt(spot, quatFromEuler({0.0f, glm::degrees(std::atan2(fwd.x, fwd.z)), 0.0f}));
            ++placed;
        }
        play(60);
        for (auto* canvas : findObjectsOfType<Canvas>()) canvas->gameObject().setActive(false);
        frames(1);
        auto contrast = [&]() {
            float sum = 0.0f;
            int seen = 0;
            for (auto* t : trucks) {
                if (!t->gameObject().compareTag("Enemy")) continue;
                glm::vec3 at = t->transform().position();
                float d = glm::distance(at, eye);
                if (d < 6.0f || d > 45.0f) continue;
                // Near another truck the floor beside it is that truck.
                bool crowded = std::any_of(trucks.begin(), trucks.end(), [&](auto* o) {
                    return o != t && glm::distance(o->transform().position(), at) < 7.0f;
                });
                if (crowded) continue;
                float body = 0.0f, ground = 0.0f;
                int nb = 0, ng = 0;
                for (float dx : {-0.5f, 0.0f, 0.5f})
                    for (float dy : {1.1f, 1.5f, 1.9f})
                        if (auto p = testing_support::onPicture(*cam, at + right * dx + glm::vec3(0, dy, 0))) body += luminance(probe(p->x, p->y)), ++nb;
                for (float side : {-1.0f, 1.0f})
                    for (float out : {2.2f, 3.0f})
                        if (auto p = testing_support::onPicture(*cam, glm::vec3(at.x, at.y + 0.02f, at.z) + right * (side * out))) ground += luminance(probe(p->x, p->y)), ++ng;
                if (nb < 9 || ng < 4) continue;
                body /= float(nb);
                ground /= float(ng);
                sum += (std::max(body, ground) + 0.05f) / (std::min(body, ground) + 0.05f);
                ++seen;
            }
            return seen ? sum / float(seen) : 0.0f;
        };
        float shipped = contrast();
        // Put the glows out and draw the same moment again.
        for (auto* shadow : findObjectsOfType<game::GroundShadow>()) shadow->glow = nullptr;
        Runtime::setBackend(window_.get());
        frames(1);
        float unlit = contrast();
        std::printf("contrast %s: %.2f with the glow, %.2f without\n", c.arena, shipped, unlit);
        ASSERT_GT(shipped, 0.0f) << "no opponent in the picture, clear of the others";
        EXPECT_GE(shipped, c.least);
        if (c.level != 5) {
            EXPECT_GT(shipped, unlit * 1.25f) << "the glow is what makes them stand out";
        }
    }
}
