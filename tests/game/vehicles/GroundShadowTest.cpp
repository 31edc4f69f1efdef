#include "../SceneFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/vehicles/GroundShadow.hpp"

#include <glm/gtc/quaternion.hpp>

namespace game::testing {
namespace {

using GroundShadowRun = SceneFixture;

TEST_F(GroundShadowRun, TheShadowLiesOnTheSlopeUnderTheTruckAndFadesWithHeight) {
    struct Case {
        const char* what;
        float slope;  // degrees the ground tilts about the x axis
        float height; // of the truck above the ground under it
        float yaw;
        bool ground; // is there ground at all
        // The share of the material's starting alpha that should remain: at height 3 it is 0.5, so
        // 0.6 becomes 0.3.
        float alphaShare;
    } cases[] = {
        {"standing on the flat", 0, 0, 0, true, 1.0f},
        {"standing on a ramp", 20, 0, 0, true, 1.0f},
        {"turned on a ramp", 15, 0, 90, true, 1.0f},
        {"halfway to fading out", 0, 3, 30, true, 0.5f},
        {"too high to cast one", 0, 7, 0, true, 0.0f},
        {"over the drop", 0, 0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject *truck = nullptr, *shadow = nullptr;
        GroundShadow* follow = nullptr;
        // A new material for each row, because the fade is written into its alpha and would carry
        // over to the next row.
        auto material = std::make_shared<engine::Material>();
        material->color = {1, 1, 1, 0.6f};
        open([&](engine::Scene& s) {
            if (c.ground) {
                auto* ground = s.createObject("Ground");
                ground->transform.localRotation = glm::quat(glm::radians(glm::vec3(c.slope, 0, 0)));
                auto* box = ground->addComponent<engine::BoxCollider>();
                box->setSize({60, 1, 60});
                // Half the box's thickness down, so its top passes through the origin at any tilt.
                // The truck's height is then simply its y.
                box->setCenter({0, -0.5f, 0});
            }
            truck = s.createObject("Truck");
            truck->transform.localPosition = {0, c.height, 0};
            // The tilt is applied first and the yaw after it, about the world's y axis. In the row
            // with 15 and 90 degrees the truck's up is therefore not the ground's normal (their
            // dot product is about 0.93), and a shadow that kept the truck's tilt would fail.
            truck->transform.localRotation = glm::quat(glm::radians(glm::vec3(c.slope, c.yaw, 0)));
            shadow = s.createObject("Shadow", truck);
            shadow->addComponent<engine::MeshFilter>()->mesh = engine::Mesh::softDisc({3, 5}, {0, 0, 0, 1});
            shadow->addComponent<engine::MeshRenderer>()->material = material;
            follow = shadow->addComponent<GroundShadow>();
        });
        step(2);
        auto* renderer = shadow->getComponent<engine::MeshRenderer>();
        // With nothing to show, the renderer is switched off rather than drawn at zero alpha, and
        // the placement is not checked.
        if (c.alphaShare == 0.0f) {
            EXPECT_FALSE(renderer->isActiveAndEnabled()) << "no shadow drawn";
        } else {
            ASSERT_TRUE(renderer->isActiveAndEnabled());
            EXPECT_NEAR(material->color.a, 0.6f * c.alphaShare, 0.02f);
            EXPECT_NEAR(follow->height(), c.height, 0.02f);
            glm::vec3 normal = glm::quat(glm::radians(glm::vec3(c.slope, 0, 0))) * glm::vec3(0, 1, 0);
            EXPECT_GT(glm::dot(shadow->transform.up(), normal), 0.999f) << "flat on the ground";
            // On the ground under the truck, just clear of it.
            float above = glm::dot(shadow->transform.position(), normal);
            EXPECT_GT(above, 0.01f);
            EXPECT_LT(above, 0.1f);
            EXPECT_NEAR(shadow->transform.position().x, 0.0f, 1e-3f);
            // The truck's forward with its part along the normal taken out, which leaves the
            // heading as it lies on the slope.
            glm::vec3 heading = truck->transform.forward() - normal * glm::dot(truck->transform.forward(), normal);
            EXPECT_GT(glm::dot(shadow->transform.forward(), glm::normalize(heading)), 0.999f) << "turned with the truck";
            EXPECT_GE(shadow->transform.localScale.x, 1.0f);
            if (c.height > 0.0f) {
                EXPECT_GT(shadow->transform.localScale.x, 1.1f) << "a higher truck casts a wider shadow";
            }
        }
        // The test framework calls these once per test, so the loop does it for each row. The last
        // SetUp() pairs with the framework's own TearDown().
        TearDown();
        SetUp();
    }
}

// An opponent's shadow is a glow after dark: the glow's material in its place, wider, stronger at night
// than at dusk; by day the shadow comes back as it was.
TEST_F(GroundShadowRun, AfterDarkTheShadowIsAWiderGlow) {
    auto shadowLook = std::make_shared<engine::Material>();
    shadowLook->color = {0, 0, 0, 0.7f};
    auto glowLook = std::make_shared<engine::Material>();
    glowLook->shading = engine::Shading::Additive;
    engine::GameObject* shadow = nullptr;
    open([&](engine::Scene& s) {
        auto* ground = s.createObject("Ground");
        auto* box = ground->addComponent<engine::BoxCollider>();
        box->setSize({60, 1, 60});
        box->setCenter({0, -0.5f, 0});
        auto* truck = s.createObject("Truck");
        shadow = s.createObject("Shadow", truck);
        shadow->addComponent<engine::MeshFilter>()->mesh = engine::Mesh::softDisc({3, 5}, engine::Color::white());
        shadow->addComponent<engine::MeshRenderer>()->material = shadowLook;
        shadow->addComponent<GroundShadow>()->glow = glowLook;
    });
    auto* renderer = shadow->getComponent<engine::MeshRenderer>();
    struct Sky {
        engine::SkyKind kind;
        bool glows;
    };
    float nightAlpha = 0.0f, duskAlpha = 0.0f;
    for (Sky sky : {Sky{engine::SkyKind::Day, false}, Sky{engine::SkyKind::Dusk, true}, Sky{engine::SkyKind::Night, true},
                    Sky{engine::SkyKind::Day, false}}) {
        engine::RenderSettings::current().sky = sky.kind;
        step(2);
        EXPECT_EQ(renderer->material, sky.glows ? glowLook : shadowLook);
        if (sky.glows) {
            EXPECT_GT(shadow->transform.localScale.x, 1.5f) << "wider than the shadow";
        } else {
            EXPECT_NEAR(shadow->transform.localScale.x, 1.0f, 1e-3f);
            EXPECT_NEAR(shadowLook->color.a, 0.7f, 1e-3f);
        }
        if (sky.kind == engine::SkyKind::Night) nightAlpha = glowLook->color.a;
        if (sky.kind == engine::SkyKind::Dusk) duskAlpha = glowLook->color.a;
    }
    EXPECT_GT(duskAlpha, 0.3f);
    EXPECT_GT(nightAlpha, duskAlpha);
    engine::RenderSettings::current().sky = engine::SkyKind::Day;
}

} // namespace
} // namespace game::testing
