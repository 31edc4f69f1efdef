#include "TruckFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/vehicles/ProbesDamage.hpp"

namespace game::testing {
namespace {

class ProbesDamageTest : public TruckFixture {
protected:
    void SetUp() override {
        TruckFixture::SetUp();
        openArena({}, false);
        player = spawnPlayer({0, 0.3f, -30}, 100.0f);
        opponent = spawnOpponent({0, 0.3f, 30}, 100.0f);
        step(1);
    }
    ProbesDamage* prop(const std::string& tag, bool trigger = false, float damage = 5.0f) {
        auto& s = scene();
        s.beginBatch();
        auto* o = s.createObject("Prop" + tag);
        o->tag = tag;
        o->transform.localPosition = {30, 0.5f, 0};
        if (tag == "WoodBox") {
            s.createObject("Pieces", o)->setActive(false);
            s.createObject("Whole", o);
            o->addComponent<engine::BoxCollider>()->setSize({1.6f, 1.6f, 1.6f});
        }
        auto* p = o->addComponent<ProbesDamage>();
        p->damage = damage;
        p->isTrigger = trigger;
        if (tag != "WoodBox") {
            p->Explosion = s.createObject("Explosion", o);
            p->Explosion->setActive(false);
        }
        p->hitSound = (p->Explosion ? p->Explosion : o)->addComponent<engine::AudioSource>();
        p->hitSound->clip = bang;
        s.endBatch();
        return p;
    }
    void hit(ProbesDamage* p, engine::GameObject* by) { p->onCollisionEnter(collisionWith(by, {0, 0, -6})); }

    engine::GameObject *player = nullptr, *opponent = nullptr;
    engine::AudioClipPtr bang = engine::AudioClip::lazy("Bang", 44100, 3 * 44100, [] { return std::vector<int16_t>(3 * 44100); });
};

TEST_F(ProbesDamageTest, DrumTwiceInASecondHurtsAnOpponentTwiceAndThePlayerOnce) {
    auto* drum = prop("Drum");
    hit(drum, opponent);
    run(0.5);
    hit(drum, opponent);
    EXPECT_EQ(health(opponent).currentHealth, 90.0f);
    EXPECT_TRUE(shown(drum->Explosion));

    // A new drum, so nothing left by the opponent's hits can affect the player's.
    auto* drum2 = prop("Drum");
    hit(drum2, player);
    run(0.5);
    hit(drum2, player);
    EXPECT_EQ(health(player).currentHealth, 95.0f);
    // 2.1 s after the player's first hit. The ignored one at 0.5 s did not extend the two-second
    // guard, which would then last until 2.5 s.
    run(1.6);
    EXPECT_FALSE(drum2->guarded());
    hit(drum2, player);
    EXPECT_EQ(health(player).currentHealth, 90.0f) << "hurts again once the two-second guard is over";
    EXPECT_TRUE(engine::Log::contains("Collision enter with player "));
}

TEST_F(ProbesDamageTest, AnythingButATruckDoesNothingAndSetsNoGuard) {
    auto* drum = prop("Drum");
    hit(drum, scene().findByName("Floor"));
    EXPECT_FALSE(drum->guarded());
    EXPECT_FALSE(shown(drum->Explosion));
}

// Times count from the first hit: still whole at 0.1 s, burst by 0.25 s, pieces gone by 7.05 s.
// The second hit at 3 s starts timers of its own, which must not bring anything back.
TEST_F(ProbesDamageTest, WoodBoxBurstsAfterAFifthOfASecondAndItsPiecesGoAfterSeven) {
    auto* box = prop("WoodBox");
    auto* pieces = box->gameObject().find("Pieces");
    auto* whole = box->gameObject().find("Whole");
    hit(box, opponent);
    run(0.1);
    EXPECT_TRUE(shown(whole));
    EXPECT_TRUE(box->gameObject().getComponent<engine::BoxCollider>()->enabled());
    run(0.15);
    EXPECT_FALSE(shown(whole));
    EXPECT_TRUE(shown(pieces));
    EXPECT_FALSE(box->gameObject().getComponent<engine::BoxCollider>()->enabled()) << "nothing left to crash into";
    run(2.75); // 3.0 s: a second hit by an opponent still hurts but changes nothing visible
    hit(box, opponent);
    EXPECT_EQ(health(opponent).currentHealth, 90.0f);
    run(4.05); // 7.05 s
    EXPECT_FALSE(shown(pieces));
    run(3.0); // 10.05 s: the second hit's timer hides what is already hidden
    EXPECT_FALSE(shown(pieces));
    EXPECT_FALSE(shown(whole));
    EXPECT_TRUE(shown(&box->gameObject()));
}

TEST_F(ProbesDamageTest, ExplodeAndVanishPropIsGoneASecondLater) {
    auto* barrel = prop("Barrel", true);
    hit(barrel, player);
    EXPECT_TRUE(shown(barrel->Explosion));
    run(0.9);
    EXPECT_TRUE(shown(&barrel->gameObject()));
    run(0.2);
    EXPECT_FALSE(shown(&barrel->gameObject()));
    // shown() needs every ancestor active, so the explosion must have been detached from the
    // barrel before the barrel was hidden.
    EXPECT_TRUE(shown(barrel->Explosion)) << "the blast plays out after the barrel is gone";
    EXPECT_NEAR(barrel->Explosion->transform.position().x, 30.0f, 1e-3f) << "where the barrel stood";
}

// The explosion depends on the kind of prop, not on the damage: a barrel without the flag takes 5
// health and shows nothing, while a drum with zero damage still goes off.
TEST_F(ProbesDamageTest, UnmarkedPropOnlyHurtsAndZeroDamageStillPlaysTheEffect) {
    auto* post = prop("Barrel", false);
    hit(post, opponent);
    EXPECT_EQ(health(opponent).currentHealth, 95.0f);
    EXPECT_FALSE(shown(post->Explosion));
    // Longer than the one second after which a marked barrel vanishes.
    run(1.5);
    EXPECT_TRUE(shown(&post->gameObject()));
    auto* harmless = prop("Drum", false, 0.0f);
    hit(harmless, opponent);
    EXPECT_EQ(health(opponent).currentHealth, 95.0f);
    EXPECT_TRUE(shown(harmless->Explosion));
}

// Each prop is heard once as it goes: a drum's bang outlasts the drum, as its fireball does.
TEST_F(ProbesDamageTest, APropIsHeardOnceWhenItBlowsUpOrBursts) {
    for (const char* kind : {"Drum", "WoodBox", "Barrel"}) {
        SCOPED_TRACE(kind);
        auto* p = prop(kind, std::string(kind) == "Barrel");
        hit(p, opponent);
        step(1);
        EXPECT_TRUE(p->hitSound->isPlaying());
        run(0.5);
        hit(p, opponent);
        run(0.7);
        EXPECT_TRUE(p->hitSound->isPlaying()) << "still the first bang, after the prop is gone";
        EXPECT_EQ(p->hitSound->playCount(), 1);
    }
    engine::Prefs::setInt(Constant::Sound, 1);
    auto* quiet = prop("Drum");
    hit(quiet, opponent);
    step(1);
    EXPECT_FALSE(quiet->hitSound->isPlaying()) << "effects switched off";
    EXPECT_TRUE(shown(quiet->Explosion));
}

} // namespace
} // namespace game::testing
