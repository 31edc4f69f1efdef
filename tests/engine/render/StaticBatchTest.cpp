// Still scenery merged at load: one mesh per material, turn and cell that draws what its pieces drew,
// while everything that can move, hide or change keeps drawing on its own.
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/StaticBatch.hpp"

#include <algorithm>
#include <tuple>

using namespace engine;

namespace {

// Spins is added to the parent of a piece, not to the piece itself. It shows that behaviour higher
// up the tree also keeps scenery out of a batch, since the piece below turns with its parent.
class Spins : public Component {
public:
    void update() override { transform().rotate({0, 1, 0}); }
};

// Each call makes a new Material, and the helpers below compare pointers, so pieces count as
// sharing a material only when they were given the same MaterialPtr. Equal names or textures do
// not make two materials one.
MaterialPtr material(const std::string& name, Shading shading = Shading::Lit) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->texture = "concrete";
    m->shading = shading;
    return m;
}

// The place and the yaw are local to `parent`, so an offset, turn or scale further up also shapes
// where the piece ends up in the world.
GameObject* piece(Scene& s, GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr m, glm::vec3 at, float yaw) {
    auto* o = s.createObject(name, parent);
    o->transform.localPosition = at;
    o->transform.setLocalEulerAngles({0, yaw, 0});
    o->addComponent<MeshFilter>()->mesh = std::move(mesh);
    o->addComponent<MeshRenderer>()->material = std::move(m);
    return o;
}

using Corner = std::tuple<long, long, long>;
// Rounding to thousandths makes places comparable with == after they went through different matrix
// products. For example 1.50004 and 1.49996 both become 1500.
Corner corner(glm::vec3 p) { return {std::lround(p.x * 1e3f), std::lround(p.y * 1e3f), std::lround(p.z * 1e3f)}; }

// The world places of every triangle's corners the shown renderers draw with `m`, sorted.
std::vector<Corner> drawn(const Material* m) {
    std::vector<Corner> out;
    for (auto* r : RenderList::renderers()) {
        // A merged piece stays in the render list with its renderer disabled. Without this check
        // its triangles would be counted a second time beside the merged mesh.
        if (!r->isActiveAndEnabled() || r->material.get() != m) continue;
        const Mesh& mesh = *r->filter()->mesh;
        const glm::mat4 world = r->transform().worldMatrix();
        // Walking the indices rather than the vertices lists a shared vertex once per use, so a
        // lost or doubled triangle changes the length of the result.
        for (uint32_t i : mesh.indices) out.push_back(corner(glm::vec3(world * glm::vec4(mesh.vertices[i], 1.0f))));
    }
    // Merging changes the order in which triangles are met, so only the sorted lists can be
    // compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Counts renderers, not triangles: together with drawn() it tells that the same picture now takes
// fewer meshes.
size_t shown(const Material* m) {
    return size_t(std::count_if(RenderList::renderers().begin(), RenderList::renderers().end(),
                                [m](auto* r) { return r->isActiveAndEnabled() && r->material.get() == m; }));
}

class StaticBatchTest : public RenderFixture {};

TEST_F(StaticBatchTest, PiecesOfOneMaterialAndTurnBecomeOneMeshThatDrawsThemAll) {
    auto concrete = material("Concrete"), steel = material("Steel");
    GameObject* root = nullptr;
    std::vector<GameObject*> turned;
    load([&](Scene& s) {
        root = s.createObject("Arena");
        root->transform.localPosition = {5, 0, -3};
        // The rows hang under a scaled object inside a shifted root, so a merge that used only
        // their local places would put the triangles elsewhere.
        auto* stands = s.createObject("Stands", root);
        stands->transform.localScale = glm::vec3(1.5f);
        // The boxes are 1, 2 and 3 high at x 0, 3 and 6, so no two rows give the same corners and
        // a row merged twice in place of another would show.
        for (int i = 0; i < 3; ++i) turned.push_back(piece(s, stands, "Row", Mesh::box({3, 1 + float(i), 20}), concrete, {float(i) * 3, 0, 0}, 30));
        turned.back()->addComponent<BoxCollider>()->setSize({3, 3, 20});
        piece(s, root, "Wall", Mesh::box({10, 4, 1}), concrete, {0, 2, 10}, 45);
        piece(s, root, "Pole", Mesh::box({1, 10, 1}), steel, {4, 5, 0}, 0);
    });
    // Both lists have to be taken before combine(), which disables the renderers they are read
    // from.
    const auto before = drawn(concrete.get()), steelBefore = drawn(steel.get());
    // The result counts the pieces merged, not the meshes made: three rows go in, while the wall
    // (alone at 45 degrees) and the pole (alone in steel) are left out.
    EXPECT_EQ(StaticBatch::combine(*root), 3u);
    run(0.05f);
    EXPECT_EQ(drawn(concrete.get()), before) << "the same triangles in the same places";
    EXPECT_EQ(drawn(steel.get()), steelBefore);
    EXPECT_EQ(shown(concrete.get()), 2u) << "the turned rows in one, the wall at its own turn";
    EXPECT_EQ(shown(steel.get()), 1u) << "one piece of its material stays as it is";
    for (auto* t : turned) {
        EXPECT_FALSE(t->getComponent<MeshRenderer>()->enabled());
        EXPECT_TRUE(t->activeInHierarchy()) << "the object and its collider stay";
    }
    EXPECT_NE(turned.back()->getComponent<BoxCollider>(), nullptr);
    // The merged mesh is turned and scaled as its pieces were, so their pictures keep direction and size.
    for (auto* r : RenderList::renderers()) {
        // The original rows are children of Stands, so asking for a direct child of the root with
        // this material leaves the merged object and the wall, which the next line skips by name.
        if (!r->isActiveAndEnabled() || r->gameObject().parent() != root || r->material != concrete) continue;
        if (r->gameObject().name == "Wall") continue;
        // A quaternion and its negative are the same rotation, so the dot product may come out
        // near 1 or near -1; abs accepts both.
        EXPECT_NEAR(glm::abs(glm::dot(r->transform().rotation(), turned[0]->transform.rotation())), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(r->transform().lossyScale(), turned[0]->transform.lossyScale()), 0.0f, 1e-5f);
    }
}

TEST_F(StaticBatchTest, WhatCanMoveHideOrChangeDrawsOnItsOwn) {
    auto concrete = material("Concrete"), glass = material("Glass", Shading::Transparent);
    GameObject* root = nullptr;
    std::vector<GameObject*> kept;
    load([&](Scene& s) {
        root = s.createObject("Arena");
        for (int i = 0; i < 2; ++i) piece(s, root, "Still", Mesh::box({1, 1, 1}), concrete, {float(i) * 2, 0, 0}, 0);
        auto* crate = s.createObject("Crate", root);
        crate->addComponent<Rigidbody>();
        // The Rigidbody sits on the parent and the mesh on the child, so the merge has to look at
        // what is above a piece as well as at the piece. The door and the blade below are built
        // the same way.
        kept.push_back(piece(s, crate, "Body", Mesh::box({1, 1, 1}), concrete, {0, 0, 4}, 0));
        auto* door = s.createObject("DoorFrame", root);
        door->addComponent<Animation>();
        kept.push_back(piece(s, door, "Door", Mesh::box({1, 1, 1}), concrete, {0, 0, 6}, 0));
        auto* spinner = s.createObject("Spinner", root);
        spinner->addComponent<Spins>();
        kept.push_back(piece(s, spinner, "Blade", Mesh::box({1, 1, 1}), concrete, {0, 0, 8}, 0));
        auto* hidden = piece(s, root, "Hidden", Mesh::box({1, 1, 1}), concrete, {0, 0, 10}, 0);
        hidden->setActive(false);
        kept.push_back(hidden);
        kept.push_back(piece(s, root, "Pane", Mesh::box({1, 1, 1}), glass, {0, 0, 12}, 0));
        // Two cell lengths away, this box shares material and turn with the still pair but falls
        // in another cell, where it has no partner.
        kept.push_back(piece(s, root, "FarAway", Mesh::box({1, 1, 1}), concrete, {StaticBatch::kCell * 2, 0, 0}, 0));
    });
    EXPECT_EQ(StaticBatch::combine(*root), 2u) << "only the two still boxes side by side";
    run(0.05f);
    for (auto* o : kept) {
        SCOPED_TRACE(o->path());
        EXPECT_TRUE(o->getComponent<MeshRenderer>()->enabled());
    }
    // Index 3 is the hidden box, after the crate, the door and the blade. Had it been merged or
    // disabled while inactive, activating it now would show nothing or draw it twice.
    kept[3]->setActive(true);
    run(0.05f);
    EXPECT_TRUE(kept[3]->getComponent<MeshRenderer>()->isActiveAndEnabled()) << "shown later, it draws";
}

} // namespace
