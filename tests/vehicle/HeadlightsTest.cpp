// Headlights follow the sky: on at night, off by day, and they sit at the nose of the truck; the glow
// round a truck shows after dark, stronger at night than at dusk.
#include "VehicleFixture.hpp"

#include "engine/Runtime.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "vehicle/Headlights.hpp"

namespace vehicle::testing {
namespace {

class HeadlightsTest : public VehicleFixture {};

TEST_F(HeadlightsTest, LitOnlyUnderANightSkyAtTheNose) {
    TruckParts parts = spawn(TruckRole::Opponent, TruckModels::opponentLook(0), {0, 0.3f, 0});
    Headlights* lights = Headlights::fit(parts);
    ASSERT_NE(lights, nullptr);
    engine::RenderSettings::current().sky = engine::SkyKind::Day;
    for (int i = 0; i < 2; ++i) engine::Runtime::step(1.0f / 60.0f);
    EXPECT_FALSE(lights->lit());
    engine::RenderSettings::current().sky = engine::SkyKind::Night;
    for (int i = 0; i < 1; ++i) engine::Runtime::step(1.0f / 60.0f);
    EXPECT_TRUE(lights->lit());
    // In front of the truck, low on the ground.
    auto* beam = lights->lamps->findDeep("Beam");
    ASSERT_NE(beam, nullptr);
    glm::vec3 local = glm::vec3(glm::inverse(parts.root->transform.worldMatrix()) * glm::vec4(beam->transform.position(), 1));
    EXPECT_GT(local.z, 2.0f);
    EXPECT_LT(local.y, 0.5f);
    parts.body->setActive(false); // wrecked: the intact model goes, and its lights with it
    EXPECT_FALSE(lights->lit());
}

TEST_F(HeadlightsTest, AGlowRoundTheTruckAfterDarkRedForAnOpponent) {
    TruckParts opponent = spawn(TruckRole::Opponent, TruckModels::opponentLook(6), {-6, 0.3f, 0});
    TruckParts player = spawn(TruckRole::Player, TruckModels::playerLook(0), {6, 0.3f, 0});
    Headlights* lights[] = {Headlights::fit(opponent), Headlights::fit(player)};
    float alpha[3][2];
    const engine::SkyKind skies[] = {engine::SkyKind::Day, engine::SkyKind::Dusk, engine::SkyKind::Night};
    for (int k = 0; k < 3; ++k) {
        engine::RenderSettings::current().sky = skies[k];
        engine::Runtime::step(1.0f / 60.0f);
        for (int i = 0; i < 2; ++i) {
            auto* halo = lights[i]->halo;
            ASSERT_NE(halo, nullptr);
            alpha[k][i] = halo->activeInHierarchy() ? halo->getComponent<engine::MeshRenderer>()->material->color.a : 0.0f;
        }
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(alpha[0][i], 0.0f) << "none by day";
        EXPECT_GT(alpha[1][i], 0.2f) << "at dusk";
        EXPECT_GT(alpha[2][i], alpha[1][i]) << "and more at night";
    }
    const auto& red = lights[0]->halo->getComponent<engine::MeshRenderer>()->material->color;
    EXPECT_GT(red.r, red.b + 0.5f) << "red round an opponent";
    // It lies on the floor round the truck, wider than the truck's body.
    glm::vec3 local = opponent.root->transform.inverseTransformPoint(lights[0]->halo->transform.position());
    EXPECT_LT(local.y, 0.3f);
    EXPECT_LT(std::abs(local.x), 0.2f);
    opponent.body->setActive(false); // wrecked: the glow goes with the intact model
    EXPECT_FALSE(lights[0]->halo->activeInHierarchy());
}

} // namespace
} // namespace vehicle::testing
