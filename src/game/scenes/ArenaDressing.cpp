/*
 * Adds scenery to two of the arenas, chosen by the plan's name; a plan with another name gets
 * nothing here. dress passes the scene, the arena's root and the plan to steelYard or ironPit,
 * which hang their pieces on new group nodes under that root. Container stacks, scrap and fires
 * are placed from the plan's size and outline, with plan y used as world z, while the crane's
 * coordinates are fixed. This code adds no colliders, so the pieces are for looks.
 */
#include "game/scenes/ArenaDressing.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "game/presentation/SceneShapes.hpp"

namespace game {

namespace {
using engine::Color;
using engine::Mesh;

void steelYard(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan) {
    const Color paints[] = {Color::rgb(200, 70, 50), Color::rgb(40, 96, 170), Color::rgb(60, 140, 80), Color::rgb(220, 160, 40)};
    std::vector<engine::MaterialPtr> containers;
    for (int i = 0; i < 4; ++i)
        containers.push_back(shapes::material("StackedContainer" + std::to_string(i), paints[i], "metal", engine::Shading::Lit, 0.5f));
    auto* stacks = scene.createObject("ContainerStacks", root);
    // Two and three high behind the east, west and north walls, leaving the garage clear.
    glm::vec2 lo = plan.centre - plan.halfSize, hi = plan.centre + plan.halfSize;
    int n = 0;
    auto stack = [&](glm::vec2 at, float yaw, int high) {
        // Centres start at half a container's height, 1.35, and rise by the full 2.7, so the
        // second sits at 4.05, directly on the first. The extra turn is 0, 2 or 4 degrees: n = 4
        // and k = 1 give 5 % 3 = 2, which is 4 degrees.
        for (int k = 0; k < high; ++k)
            shapes::solid(scene, "Container", stacks, Mesh::box({2.6f, 2.7f, 12.0f}), containers[size_t(n + k) % 4],
                          {at.x, 1.35f + 2.7f * float(k), at.y}, yaw + float((n + k) % 3) * 2.0f);
        ++n;
    };
    // A container is 12 long and the step is 13, which leaves about 1 between neighbours. Stopping
    // 6 short of the north side keeps half a container's length within the arena's extent.
    for (float z = lo.y + 10.0f; z < hi.y - 6.0f; z += 13.0f) {
        stack({hi.x + 6.0f, z}, 0.0f, 2 + n % 2);
        stack({lo.x - 6.0f, z}, 0.0f, 3 - n % 2);
    }
    // Turned by 90 the length lies along x, so the first container covers about x 10 to 22 and
    // clears the garage, whose roof ends at 9.5. The mirrored stack at -x relies on the garage
    // being centred on x = 0.
    for (float x = 16.0f; x < hi.x - 6.0f; x += 13.0f) {
        stack({x, hi.y + 6.0f}, 90.0f, 2 + n % 2);
        stack({-x, hi.y + 6.0f}, 90.0f, 2 + (n + 1) % 2);
    }
    // The gantry crane's bridge over its four legs, with the driver's cabin.
    auto yellow = shapes::material("GantryBeam", Color::rgb(236, 180, 40), "metal");
    auto* crane = scene.createObject("GantryCrane", root);
    for (float z : {-8.0f, 8.0f}) shapes::solid(scene, "Beam", crane, Mesh::box({32.0f, 1.4f, 1.4f}), yellow, {0, 12.6f, z});
    // 17.4 is the 16 between the beams plus one beam's width of 1.4, so the cross pieces end flush
    // with the beams' outer faces.
    for (float x : {-14.0f, 14.0f}) shapes::solid(scene, "Cross", crane, Mesh::box({1.2f, 1.0f, 17.4f}), yellow, {x, 12.6f, 0});
    shapes::solid(scene, "Cabin", crane, Mesh::box({3.0f, 2.4f, 3.0f}), shapes::material("CraneCabin", Color::rgb(70, 74, 82), "metal"),
                  {4.0f, 11.0f, 0});
}

void ironPit(engine::Scene& scene, engine::GameObject* root, const ArenaPlan& plan) {
    auto rust = shapes::material("ScrapPile", Color::rgb(120, 80, 60), "metal", engine::Shading::Lit, 0.5f);
    auto iron = shapes::material("FireBasket", Color::rgb(60, 50, 48), "metal");
    auto glow = shapes::material("Embers", Color::rgb(255, 140, 50), {}, engine::Shading::Unlit);
    auto corners = plan.outline();
    auto* heaps = scene.createObject("ScrapHeaps", root);
    auto* fires = scene.createObject("FireBaskets", root);
    for (size_t i = 0; i < corners.size(); ++i) {
        glm::vec2 c = corners[i], away = glm::normalize(c - plan.centre);
        if (i % 2 == 0) {
            // A fire basket on every other corner of the rim: a flickering pool of orange light.
            glm::vec2 at = c + away * 3.0f;
            auto* basket = scene.createObject("FireBasket", fires);
            basket->transform.localPosition = {at.x, plan.wallHeight, at.y};
            shapes::solid(scene, "Basket", basket, Mesh::box({1.6f, 1.2f, 1.6f}), iron, {0, 0.6f, 0});
            shapes::solid(scene, "Coals", basket, Mesh::box({1.3f, 0.3f, 1.3f}), glow, {0, 1.25f, 0});
            auto* smoke = scene.createObject("Smoke", basket);
            smoke->transform.localPosition = {0, 1.6f, 0};
            engine::ParticleEffect::configure(*smoke->addComponent<engine::ParticleEffect>(), engine::ParticleKind::Smoke);
            auto* light = scene.createObject("FireLight", basket);
            light->transform.localPosition = {0, 3.0f, 0};
            auto* l = light->addComponent<engine::Light>();
            l->color = Color::rgb(255, 130, 50);
            l->intensity = 1.4f;
            l->range = 30.0f;
        }
        // Heaps of crushed hulks piled outside the slanted edges.
        glm::vec2 next = corners[(i + 1) % corners.size()], mid = (c + next) * 0.5f;
        glm::vec2 out = glm::normalize(mid - plan.centre);
        // This skip has to stay below the basket block, because the baskets belong to the same
        // even indices.
        if (i % 2 == 0) continue; // the straight edges hold the garage and the stands
        for (int k = 0; k < 3; ++k) {
            // The three heaps stand 10, 13 and 16 out from the edge's middle, and at -0.25, 0 and
            // +0.25 of the edge's length along it.
            glm::vec2 at = mid + out * (10.0f + 3.0f * float(k)) + (next - c) * (0.25f * float(k - 1));
            shapes::solid(scene, "Scrap", heaps, Mesh::box({4.0f, 1.4f, 6.0f}), rust, {at.x, 0.7f + 1.2f * float(k % 2), at.y},
                          float(i * 37 + size_t(k) * 61));
        }
    }
}
} // namespace

void ArenaDressing::dress(engine::Scene& scene, engine::GameObject& root, const ArenaPlan& plan) {
    if (plan.name == "SteelYard") steelYard(scene, &root, plan);
    if (plan.name == "IronPit") ironPit(scene, &root, plan);
}

} // namespace game
