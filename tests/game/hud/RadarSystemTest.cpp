#include "game/hud/RadarSystem.hpp"

#include "game/services/CSUtility.hpp"

#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Screen.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

class Radar : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::SceneManager::registerScene("RadarTest", 41, [this](engine::Scene& s) {
            truck = s.createObject("Truck");
            truck->tag = "Player";
            radar = truck->addComponent<RadarSystem>();
            radar->EnemyTag = {"Enemy"};
            radar->Navtexture = {icon(20, 20)};
        });
        engine::SceneManager::loadScene("RadarTest");
        // Applies the scene change at once, so truck and radar are set before the test body
        // starts.
        engine::SceneManager::applyPending();
    }
    void TearDown() override {
        engine::Screen::setSize(1280, 720);
        engine::Runtime::reset();
    }
    static engine::gui::Texture icon(int w, int h) { return {"radar_enemy", w, h}; }
    // Adds the enemy to the truck's own scene and returns it, so that a test can match it against
    // the object kept in an icon.
    engine::GameObject* enemyAt(glm::vec3 p) {
        auto* o = truck->scene().createObject("Enemy");
        o->tag = "Enemy";
        o->transform.setPosition(p);
        return o;
    }
    engine::GameObject* truck = nullptr;
    RadarSystem* radar = nullptr;
};

TEST_F(Radar, AdaptsToTheScreenOnce) {
    // Both offsets are replaced, not added to: x goes from 40 to 0, and y from 40 to about 275.94.
    radar->PositionOffset = {40, 40};
    radar->adaptToScreen(1920, 1080);
    EXPECT_FLOAT_EQ(radar->Size, 800.0f);
    EXPECT_FLOAT_EQ(radar->Scale, 0.5f);
    EXPECT_FLOAT_EQ(radar->PositionOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(radar->PositionOffset.y, 163.52f * 1080.0f / 640.0f);
}

TEST_F(Radar, PlacesTheSquareByItsAlignment) {
    struct Case {
        AlignmentOfRadar a;
        glm::vec2 at;
    };
    // W 1281 (odd: the half is rounded down), H 720, S 100, O (5, 7).
    const Case cases[] = {
        {AlignmentOfRadar::None, {5, 7}},         {AlignmentOfRadar::LeftTop, {5, 7}},
        {AlignmentOfRadar::RightTop, {1186, 7}},  {AlignmentOfRadar::LeftBot, {5, 627}},
        {AlignmentOfRadar::RightBot, {1186, 627}}, {AlignmentOfRadar::MiddleTop, {595, 107}},
        {AlignmentOfRadar::MiddleBot, {595, 627}},
    };
    // With the half width 640, MiddleTop gives x = 640 - 50 + 5 = 595 and y = 100 + 7 = 107, one
    // full Size lower than the other top alignments. The right edge gives 1281 - 100 + 5 = 1186
    // and the bottom 720 - 100 + 7 = 627.
    for (const auto& c : cases) {
        radar->Size = 100;
        radar->PositionOffset = {5, 7};
        radar->PositionAlignment = c.a;
        radar->place(1281, 720);
        // The alignment is printed as a number, to tell which case failed.
        EXPECT_EQ(radar->position(), c.at) << int(c.a);
    }
}

TEST_F(Radar, MiddleTopOnA1920Screen) {
    radar->PositionAlignment = AlignmentOfRadar::MiddleTop;
    // Must come before place, since it sets the Size of 800 and the vertical offset that enter the
    // position.
    radar->adaptToScreen(1920, 1080);
    radar->place(1920, 1080);
    EXPECT_FLOAT_EQ(radar->position().x, 960.0f - 400.0f);
    EXPECT_FLOAT_EQ(radar->position().y, 800.0f + 163.52f * 1080.0f / 640.0f);
}

TEST_F(Radar, ConvertsWorldPointsAroundThePlayer) {
    truck->transform.setPosition({10, 3, 10});
    radar->Size = 200;
    // World distances are divided by Scale, so 20 units become 10 pixels.
    radar->Scale = 2;
    radar->place(1280, 720);
    glm::vec2 c = radar->centre();
    EXPECT_EQ(radar->ConvertToNavPosition({10, 50, 10}), c) << "height is ignored";
    // Screen y grows downwards, so a point further along +z gets a smaller y.
    EXPECT_EQ(radar->ConvertToNavPosition({10, 0, 30}), c + glm::vec2(0, -10)) << "due +z is drawn above the centre";
    EXPECT_EQ(radar->ConvertToNavPosition({30, 0, 10}), c + glm::vec2(10, 0));
}

TEST_F(Radar, ShowsOnlyIconsInRangeThatFitTheInscribedCircle) {
    // Square of 200 at the top left: the circle has radius 100; a 20-pixel icon has half-width 10.
    radar->Size = 200;
    radar->Scale = 1;
    radar->Distance = 120;
    radar->place(1280, 720);
    auto* near = enemyAt({0, 0, 50});
    auto* edge = enemyAt({0, 0, 92});    // in range, but the icon pokes out of the circle: 92 + 10
    auto* far = enemyAt({0, 0, 125});    // out of range
    // Its distance is about 106, within the range of 120 but beyond the circle's radius of 100, so
    // only the circle test can reject it.
    auto* corner = enemyAt({75, 0, 75}); // inside the square, outside the circle
    auto icons = radar->navIcons({near, edge, far, corner}, icon(20, 20));
    // Guards the indexing below, which would read past the end of an empty result.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].object, near);
    // The centre of the square is (100, 100), and 50 units along +z move the icon up to y = 50.
    EXPECT_EQ(icons[0].centre, glm::vec2(100, 50));
    EXPECT_EQ(radar->navIcons({edge}, icon(2, 2)).size(), 1u) << "a 2-pixel icon fits: 92 + 1 < 100";
    radar->Distance = 92;
    EXPECT_EQ(radar->navIcons({edge}, icon(2, 2)).size(), 1u) << "exactly at the range is still shown";
    radar->Distance = 91.9f;
    EXPECT_TRUE(radar->navIcons({edge}, icon(2, 2)).empty());
}

TEST_F(Radar, IconsKeepTheirSizeOnLargeScreens) {
    radar->adaptToScreen(1920, 1080);
    radar->place(1920, 1080);
    auto icons = radar->navIcons({enemyAt({0, 0, 10})}, icon(24, 16));
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].size, glm::vec2(24, 16));
    // The drawn size follows ScaleIndicator divided by Scale: 2 / 4 halves 24 by 16 to 12 by 8.
    radar->Scale = 4;
    radar->ScaleIndicator = 2;
    EXPECT_EQ(radar->navIcons({enemyAt({0, 0, 10})}, icon(24, 16))[0].size, glm::vec2(12, 8));
}

TEST_F(Radar, DrawsNothingUnderAFullScreenAdvert) {
    radar->NavBG = engine::gui::texture("radar_bg");
    // The facade lives in the persistent scene; its two flags are raised one at a time, so each
    // must silence the radar by itself.
    auto* facade = engine::SceneManager::persistentScene().createObject("CSUtility")->addComponent<CSUtility>();
    facade->AdShowingAtTheMoment = true;
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_TRUE(engine::gui::commands().empty()) << "an interstitial is up";
    facade->AdShowingAtTheMoment = false;
    facade->CPisBeingShown = true;
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_TRUE(engine::gui::commands().empty()) << "the cross-promotion panel is up";
    facade->CPisBeingShown = false;
    engine::Runtime::step(1.0f / 60.0f);
    // The control case: with both flags down the same radar does draw, so the empty frames above
    // were due to the flags.
    EXPECT_FALSE(engine::gui::commands().empty());
}

TEST_F(Radar, AZeroScaleIsDrawnAtOne) {
    // Scale is a divisor in the conversion to radar positions, so zero has to be replaced before
    // anything is drawn; the frame writes the 1 back into the field.
    radar->Scale = 0;
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(radar->Scale, 1.0f);
}

TEST_F(Radar, DrawsBackgroundIconsCompassAndSweep) {
    radar->EnemyTag.clear();
    radar->NavBG = engine::gui::texture("radar_bg");
    radar->NavCompass = engine::gui::texture("radar_compass");
    radar->radarRotate = engine::gui::texture("radar_sweep");
    engine::Runtime::step(1.0f / 60.0f);
    std::vector<std::string> drawn;
    for (const auto& c : engine::gui::commands()) drawn.push_back(c.texture);
    EXPECT_EQ(drawn, (std::vector<std::string>{"radar_bg", "radar_compass", "radar_sweep"}));
    EXPECT_EQ(radar->rotationAngle, 1);

    radar->EnemyTag = {"Enemy"};
    enemyAt({0, 0, 20});
    radar->setEnabled(false);
    engine::Runtime::step(1.0f / 60.0f);
    EXPECT_TRUE(engine::gui::commands().empty()) << "a disabled radar draws nothing";
    radar->setEnabled(true);
    engine::Runtime::step(1.0f / 60.0f);
    ASSERT_EQ(engine::gui::commands().size(), 4u);
    EXPECT_EQ(engine::gui::commands()[1].texture, "radar_enemy");
}

} // namespace
} // namespace game
