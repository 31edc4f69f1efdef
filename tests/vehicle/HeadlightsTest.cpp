// Headlights follow the sky: on at night, off by day, and they sit at the nose of the truck.
#include "VehicleFixture.hpp"

#include "engine/Runtime.hpp"
#include "engine/render/RenderSettings.hpp"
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

} // namespace
} // namespace vehicle::testing
