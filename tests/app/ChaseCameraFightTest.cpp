// The chase camera through a fight in each arena, the bot at the wheel: frame by frame the player's
// truck leaves most of the picture to the fight, nothing solid stands between the camera and it, and
// the nearest opponent within 25 m in front is in the picture and not hidden behind the player's truck.
#include "app/Autoplay.hpp"
#include "app/BotSkill.hpp"
#include "game/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/TruckController.hpp"
#include "game/shell/LevelRequest.hpp"

#include <algorithm>
#include <array>
#include <cmath>

using game::Constant;

namespace {

constexpr float kAspect = 16.0f / 9.0f;
// A box round any of the trucks, in its own space.
constexpr glm::vec3 kTruckLo{-1.4f, 0.0f, -2.7f}, kTruckHi{1.4f, 3.3f, 2.7f};

struct ChaseCameraFight : GameFixture {
    glm::mat4 viewProjection(const engine::Camera& cam) const { return cam.projectionMatrix(kAspect) * cam.viewMatrix(); }

    // The share of the picture inside the screen rectangle round the truck's box.
    static float pictureShare(const glm::mat4& vp, const engine::Transform& truck) {
        glm::vec2 lo{1.0f}, hi{-1.0f};
        for (int i = 0; i < 8; ++i) {
            glm::vec3 local{i & 1 ? kTruckHi.x : kTruckLo.x, i & 2 ? kTruckHi.y : kTruckLo.y, i & 4 ? kTruckHi.z : kTruckLo.z};
            glm::vec4 p = vp * glm::vec4(truck.transformPoint(local), 1.0f);
            if (p.w <= 0.05f) return 1.0f; // a corner behind the camera: the truck is all over the picture
            glm::vec2 ndc = glm::vec2(p) / p.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        lo = glm::clamp(lo, -1.0f, 1.0f);
        hi = glm::clamp(hi, -1.0f, 1.0f);
        return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y) / 4.0f;
    }
    static bool inPicture(const glm::mat4& vp, glm::vec3 world) {
        glm::vec4 p = vp * glm::vec4(world, 1.0f);
        return p.w > 0.0f && std::abs(p.x / p.w) < 0.98f && std::abs(p.y / p.w) < 0.98f;
    }
    static bool crossesBox(const engine::Transform& truck, glm::vec3 a, glm::vec3 b) {
        a = truck.inverseTransformPoint(a);
        b = truck.inverseTransformPoint(b);
        glm::vec3 d = b - a;
        float t0 = 0.0f, t1 = 1.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-6f) {
                if (a[i] < kTruckLo[i] || a[i] > kTruckHi[i]) return false;
                continue;
            }
            float u = (kTruckLo[i] - a[i]) / d[i], v = (kTruckHi[i] - a[i]) / d[i];
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u);
            t1 = std::min(t1, v);
            if (t0 > t1) return false;
        }
        return true;
    }
    // The nearest opponent within 25 m of the player's truck and within 50 degrees of its heading.
    static vehicle::TruckController* opponentInFront(const engine::GameObject& player) {
        glm::vec3 nose = player.transform.forward();
        nose.y = 0.0f;
        if (glm::length(nose) < 0.3f) return nullptr;
        nose = glm::normalize(nose);
        vehicle::TruckController* nearest = nullptr;
        float best = 25.0f;
        for (auto* t : engine::findObjectsOfType<vehicle::TruckController>()) {
            if (!t->gameObject().compareTag("Enemy") || !t->enabled()) continue;
            glm::vec3 to = t->transform().position() - player.transform.position();
            to.y = 0.0f;
            float d = glm::length(to);
            if (d < best && d > 0.1f && glm::dot(to / d, nose) > std::cos(glm::radians(50.0f))) {
                best = d;
                nearest = t;
            }
        }
        return nearest;
    }
};

TEST_F(ChaseCameraFight, KeepsTheFightInViewInEachArena) {
    for (int level : {5, 13, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        // The truck a player drives by then: the cheapest one does not see level 21's fight through.
        game::LevelRequest request{game::PlayMode::Arena, level};
        request.seats[0].truck = game::TruckCatalog::ownedBefore(level, 2000);
        game::LevelRequest::submit(request);
        load("GamePlay");
        app::Autoplay bot(7, app::BotSkill::of(app::BotSkill::Level::Expert));
        int looked = 0, withOpponent = 0, worstShareFrame = -1;
        float worstShare = 0.0f;
        for (int frame = 0; frame < 60 * 24; ++frame) {
            bot.beforeFrame();
            frames(1);
            if (frame < 60 * 3 || frame % 5 != 0) continue; // past the opening
            auto* player = engine::findWithTag("Player");
            auto* cam = engine::Camera::main();
            ASSERT_TRUE(player && cam);
            auto* chase = cam->gameObject().getComponent<vehicle::ChaseCamera>();
            ASSERT_TRUE(chase);
            if (chase->framingWreck()) break;
            ++looked;
            const glm::mat4 vp = viewProjection(*cam);
            const glm::vec3 eye = cam->transform().position();
            const glm::vec3 middle = player->transform.transformPoint({0, 1.5f, 0});

            float share = pictureShare(vp, player->transform);
            if (share > worstShare) {
                worstShare = share;
                worstShareFrame = frame;
            }

            engine::RaycastHit hit;
            glm::vec3 ray = middle - eye;
            EXPECT_FALSE(engine::PhysicsWorld::of(*engine::SceneManager::activeScene()).raycastStatic(eye, glm::normalize(ray), glm::length(ray), hit))
                << "frame " << frame << ": a wall or prop between the camera and the truck at " << hit.point.x << ", " << hit.point.z;
            for (auto* t : engine::findObjectsOfType<vehicle::TruckController>()) {
                if (&t->gameObject() != player && crossesBox(t->transform(), eye, middle)) {
                    EXPECT_TRUE(chase->seeThrough().faded(t->gameObject())) << "frame " << frame << ": " << t->gameObject().name << " in the way";
                }
            }

            if (auto* foe = opponentInFront(*player)) {
                ++withOpponent;
                // The top of its cab: some of it shows over the player's truck.
                const glm::vec3 roof = foe->transform().transformPoint({0, kTruckHi.y - 0.1f, 0});
                EXPECT_TRUE(inPicture(vp, foe->transform().transformPoint({0, 1.5f, 0}))) << "frame " << frame << ": " << foe->gameObject().name;
                EXPECT_FALSE(crossesBox(player->transform, eye, roof)) << "frame " << frame << ": " << foe->gameObject().name << " behind the player's truck";
            }
        }
        EXPECT_LE(worstShare, 1.0f / 3.0f) << "the player's truck at frame " << worstShareFrame;
        EXPECT_GT(looked, 200);
        EXPECT_GT(withOpponent, 20) << "a fight, with an opponent in front for a while";
    }
}

} // namespace
