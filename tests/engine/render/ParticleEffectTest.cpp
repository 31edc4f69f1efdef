/*
 * Runs preset particle effects in a small scene and judges them by their live particles: how many
 * there are, how high they sit and how they are coloured. Each test configures a component inside
 * the load callback, steps frames, and reads the particle list afterwards. Between them the tests
 * cover looping and one-shot effects, hiding the object, stopping, and the limit on particles.
 * Random spread is allowed for by testing ranges, sums and minimum counts in place of exact
 * positions.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleEffect.hpp"

using namespace engine;

using ParticleEffectRun = RenderFixture;

TEST_F(ParticleEffectRun, SmokeShowsWithItsObjectAndRises) {
    GameObject* smokeObj = nullptr;
    ParticleEffect* smoke = nullptr;
    load([&](Scene& s) {
        smokeObj = s.createObject("SmokeParticle");
        smokeObj->transform.localPosition = {0, 2, 0};
        smoke = &ParticleEffect::configure(*smokeObj->addComponent<ParticleEffect>(), ParticleKind::Smoke);
        // Hidden before the first frame is stepped, so the zero count after a full second shows
        // that an inactive object emits nothing.
        smokeObj->setActive(false);
    });
    run(1.0f);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 0u);

    smokeObj->setActive(true);
    run(1.5f);
    EXPECT_TRUE(smoke->isPlaying());
    // An ASSERT, because with no particles the height check below would compare against the
    // starting value of 0.
    ASSERT_GT(smoke->particleCount(), 5u);
    float highest = 0;
    for (auto& p : smoke->particles()) highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 3.0f) << "smoke drifts upwards";

    smokeObj->setActive(false);
    // No frame is stepped after hiding, so the particles have to be cleared at once and not left
    // to age.
    EXPECT_EQ(smoke->particleCount(), 0u) << "hiding the object clears its effect";
}

TEST_F(ParticleEffectRun, OneShotKindsBurstThenDieOut) {
    struct Case {
        ParticleKind kind;
        size_t minBurst;
        bool additive;
    } cases[] = {{ParticleKind::Explosion, 40, false}, {ParticleKind::Sparks, 20, true}};
    for (auto& c : cases) {
        ParticleEffect* fx = nullptr;
        // Every kind gets a freshly loaded scene, and fx is set again inside the callback, so it
        // never refers to an object from the scene before.
        load([&](Scene& s) {
            auto* o = s.createObject("Fx");
            fx = &ParticleEffect::configure(*o->addComponent<ParticleEffect>(), c.kind);
        });
        // Load has stepped a single frame, so the burst must come out whole at the start and not
        // build up over time.
        EXPECT_GE(fx->particleCount(), c.minBurst) << int(c.kind);
        EXPECT_EQ(fx->additive(), c.additive) << int(c.kind);
        run(3.0f);
        EXPECT_FALSE(fx->isAlive()) << int(c.kind) << " is a one-shot";
    }
}

TEST_F(ParticleEffectRun, AnExplosionBurnsYellowAndOrangeNeverWhite) {
    ParticleEffect* fx = nullptr;
    load([&](Scene& s) {
        auto* o = s.createObject("Fireball");
        fx = &ParticleEffect::configure(*o->addComponent<ParticleEffect>(), ParticleKind::Explosion);
    });
    int looked = 0;
    // Sixty steps of two frames each sample up to two seconds, so colours are checked through the
    // fade as well as at the burst.
    for (int step = 0; step < 60 && fx->isAlive(); ++step) {
        for (auto& p : fx->particles()) {
            if (p.color.a < 0.3f || p.color.r < 0.6f) continue; // the dark smoke it ends in is no flame
            ++looked;
            // Flame colours: red leads, blue stays well behind (white has all three alike).
            EXPECT_LE(p.color.g, p.color.r * 0.9f) << "age " << p.age;
            EXPECT_LE(p.color.b, p.color.r * 0.45f) << "age " << p.age;
        }
        run(1.0f / 30.0f);
    }
    // Guards against the filter above skipping so much that the colour checks prove nothing. A
    // particle counts again at each step in which it is seen.
    EXPECT_GT(looked, 100);
}

TEST_F(ParticleEffectRun, FireworksKeepBurstingAboveTheEmitter) {
    ParticleEffect* fx = nullptr;
    load([&](Scene& s) {
        auto* o = s.createObject("Fireworks");
        fx = &ParticleEffect::configure(*o->addComponent<ParticleEffect>(), ParticleKind::Fireworks);
    });
    run(4.0f);
    ASSERT_TRUE(fx->isPlaying());
    ASSERT_GT(fx->particleCount(), 0u);
    float sum = 0;
    for (auto& p : fx->particles()) sum += p.position.y;
    // The average is used because single sparks may fall low while the bursts as a whole stay
    // high.
    EXPECT_GT(sum / float(fx->particleCount()), 4.0f) << "shells burst high over the finish";
}

TEST_F(ParticleEffectRun, StopLetsParticlesFadeAndEmitRespectsTheCap) {
    ParticleEffect* fx = nullptr;
    load([&](Scene& s) {
        auto* o = s.createObject("Smoke");
        fx = &ParticleEffect::configure(*o->addComponent<ParticleEffect>(), ParticleKind::Smoke);
        // Lowered before the first frame, so the cap already holds when the effect starts
        // emitting.
        fx->maxParticles = 50;
    });
    // Asks for far more than the cap allows. The surplus is dropped, whatever number were alive
    // already.
    fx->emit(500);
    EXPECT_EQ(fx->particleCount(), 50u);
    fx->stop();
    // Stopping ends emission but not the particles in flight, so the effect still counts as alive
    // until they have aged out.
    EXPECT_TRUE(fx->isAlive());
    run(4.0f);
    EXPECT_EQ(fx->particleCount(), 0u);
}
