// What a wreck shows: the explosion over the model swap, the charred wreck with the truck's own dents,
// the hidden health bar, the camera jolt, the boom and the crowd, and the sinking before removal.
#include "TruckFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/WreckEffects.hpp"
#include "vehicle/ChaseCamera.hpp"

namespace game::testing {
namespace {

// Adds a tagged main camera with a chase camera to the arena, so that the jolt from wrecks and
// heavy hits can be measured.
class WreckEffectsTest : public TruckFixture {
protected:
    void SetUp() override {
        TruckFixture::SetUp();
        openArena();
        player = spawnPlayer({0, 0.3f, -20});
        opponent = spawnOpponent({0, 0.3f, 0});
        scene().beginBatch();
        auto* cam = scene().createObject("MainCamera");
        cam->tag = "MainCamera";
        cam->addComponent<engine::Camera>();
        chase = cam->addComponent<vehicle::ChaseCamera>();
        scene().endBatch();
        step(2);
    }
    engine::GameObject* child(engine::GameObject* root, const char* name) { return root->findDeep(name); }
    // Gives null when the child or its effect is missing. The tests dereference the result
    // directly, so a renamed child crashes them instead of failing a check.
    engine::ParticleEffect* effect(engine::GameObject* root, const char* name) {
        auto* o = child(root, name);
        return o ? o->getComponent<engine::ParticleEffect>() : nullptr;
    }
    engine::GameObject *player = nullptr, *opponent = nullptr;
    vehicle::ChaseCamera* chase = nullptr;
};

TEST_F(WreckEffectsTest, AnOpponentExplodesBurnsAsItsDentedSelfAndSinksAwayByItsRemovalTime) {
    // A dent in the cab's side first: the wreck must keep it.
    auto* dents = opponent->getComponent<EnemyDamage>();
    auto* cab = child(opponent, "Cab")->getComponent<engine::MeshFilter>();
    // The contact point has to be in world space, so a point on the cab's +x face is taken from
    // the mesh bounds and transformed.
    glm::vec3 side = cab->transform().transformPoint({cab->mesh->bounds().max.x, 2.4f, 0.15f});
    const size_t coarseTriangles = cab->mesh->triangleCount();
    dents->onCollisionEnter(collisionWith(player, {-25, 0, 0}, side));
    ASSERT_GT(cab->mesh->triangleCount(), coarseTriangles) << "the hit cab took its dent grid there";
    // Counted after the dent, because the hit cab now has more vertices than before. The wreck
    // mesh must match this sum, not that of the undamaged body.
    size_t bodyVertices = 0;
    for (auto* mf : opponent->getComponent<WreckEffects>()->bodyMeshes) bodyVertices += mf->mesh->vertices.size();

    EXPECT_TRUE(child(opponent, "WreckBody")->getComponent<engine::MeshFilter>()->mesh->vertices.empty())
        << "no charred copy is held before the wreck";

    auto& h = health(opponent);
    h.Damage(150.0f);
    // One frame is enough for the blast, light, sound and shake to start; the model swap comes
    // later.
    step(1);
    auto* fx = opponent->getComponent<WreckEffects>();
    EXPECT_TRUE(fx->exploded());
    EXPECT_GT(effect(opponent, "Fireball")->particleCount(), 20u) << "a fireball covers the swap";
    auto* flash = child(opponent, "Flash")->getComponent<engine::Light>();
    EXPECT_TRUE(flash->enabled());
    EXPECT_GT(flash->intensity, 1.0f);
    EXPECT_FALSE(shown(child(opponent, "HealthBarFrame"))) << "no bar frame over the wreck";
    EXPECT_GT(chase->shakeAmount(), 0.05f);
    EXPECT_TRUE(child(opponent, "WreckEffects")->getComponent<engine::AudioSource>()->isPlaying()) << "the boom";
    auto wreckMesh = child(opponent, "WreckBody")->getComponent<engine::MeshFilter>()->mesh;
    EXPECT_EQ(wreckMesh->vertices.size(), bodyVertices) << "the wreck is the body as it was, dents included";

    // The wreck model is up by 0.4 s, and at 0.6 s the flash has ended while the fire goes on. The
    // model must still be at height 0 then, as sinking starts later.
    run(0.4);
    EXPECT_TRUE(shown(h.destroyedObjects));
    run(0.2);
    EXPECT_FALSE(flash->enabled()) << "the flash is over";
    EXPECT_GT(effect(opponent, "Fire")->particleCount(), 5u) << "fire that lasts";
    EXPECT_TRUE(effect(opponent, "SmokeColumn")->isPlaying());
    EXPECT_NEAR(h.destroyedObjects->transform.localPosition.y, 0.0f, 1e-5f);
    run(2.1); // 2.7 s after the wreck: sinking
    EXPECT_TRUE(fx->sinking());
    EXPECT_LT(h.destroyedObjects->transform.localPosition.y, -0.1f);
    EXPECT_TRUE(engine::alive(opponent));
    // `fx`, `h` and the children belong to the opponent, so after this only engine::alive may be
    // asked about it.
    run(0.65); // past 3.3 s
    EXPECT_FALSE(engine::alive(opponent)) << "removed at the same time as before";
}

TEST_F(WreckEffectsTest, ThePlayersWreckExplodesOnceStaysAndExplodesAgainAfterARespawn) {
    auto& h = health(player);
    auto* fx = player->getComponent<WreckEffects>();
    h.Damage(150.0f);
    step(1);
    EXPECT_TRUE(fx->exploded());
    // Relies on the cheer being the last audio source on the effects object. Adding another after
    // it would make this check the wrong sound.
    auto* cheer = child(player, "WreckEffects")->getComponents<engine::AudioSource>().back();
    EXPECT_FALSE(cheer->isPlaying()) << "the crowd cheers for opponents going down";
    run(1.0);
    const size_t fireball = effect(player, "Fireball")->particleCount();
    h.Damage(10.0f); // a wreck hit again repeats the swap, not the explosion
    step(1);
    // At most as many particles as before, since a second blast would add new ones to the fading
    // fireball.
    EXPECT_LE(effect(player, "Fireball")->particleCount(), fireball);
    // 4.5 s after the first wreck, well past the 3.3 s at which an opponent is removed.
    run(3.5);
    EXPECT_TRUE(engine::alive(player));
    EXPECT_FALSE(fx->sinking()) << "the player's wreck stays where it is";
    // The respawn clears the exploded state, without which the next wreck would swap models with
    // no blast.
    h.reSpawnPlayerCar();
    EXPECT_FALSE(fx->exploded());
    h.Damage(500.0f);
    step(1);
    EXPECT_TRUE(fx->exploded());
    EXPECT_GT(effect(player, "Fireball")->particleCount(), 20u);
}

TEST_F(WreckEffectsTest, SoundSwitchedOffKeepsTheWreckSilent) {
    // A stored value of 1 means sound is off. It is set after the trucks have started, so the
    // setting has to be read when the wreck happens and not at start.
    engine::Prefs::setInt(Constant::Sound, 1);
    health(opponent).Damage(150.0f);
    step(1);
    // Goes through all the sources, so the boom and the cheer must both be silent, while the
    // visible explosion still runs.
    for (auto* s : child(opponent, "WreckEffects")->getComponents<engine::AudioSource>()) EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(opponent->getComponent<WreckEffects>()->exploded());
}

// The limit lies somewhere above 11.5 and at or below 14 units a second of closing speed.
TEST_F(WreckEffectsTest, OnlyHeavyHitsOnThePlayersTruckShakeTheCamera) {
    struct Case {
        float speed;
        bool shakes;
    };
    for (Case c : {Case{6, false}, Case{11.5f, false}, Case{14, true}, Case{30, true}}) {
        SCOPED_TRACE(c.speed);
        // 70 frames are about 1.17 s, longer than the one-second guard that would make the next
        // hit do nothing.
        step(70); // past the collision guard and any earlier shake
        ASSERT_LT(chase->shakeAmount(), 1e-6f);
        truck(player).onCollisionEnter(collisionWith(opponent, {0, 0, -c.speed}, {0, 1.5f, -18}, {0, 0, -1}));
        EXPECT_EQ(chase->shakeAmount() > 0.0f, c.shakes);
    }
}

} // namespace
} // namespace game::testing
