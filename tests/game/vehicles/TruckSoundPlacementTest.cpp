// Where the trucks are heard from: their crashes and the opponents' engines around the main camera, the
// player's own engine centred. Rendered through the engine's mix, without a sound device.
#include "TruckFixture.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "vehicle/TruckSounds.hpp"

#include <cmath>

namespace game::testing {
namespace {

class TruckSoundPlacementTest : public TruckFixture {
protected:
    void SetUp() override {
        TruckFixture::SetUp();
        openArena({}, false);
        // The camera at the arena's middle, looking down +z; the player's truck off to the back right,
        // out of the way.
        auto* cam = scene().createObject("MainCamera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 2, 0};
        cam->addComponent<engine::Camera>();
        player = spawnPlayer({30, 0.3f, -30});
        // The device's worker would make the clips as they come up; here they are made at once.
        vehicle::TruckSounds::crash()->pcm();
        vehicle::TruckSounds::engineLoop()->pcm();
        step(2);
    }
    static engine::AudioSource* engineOf(engine::GameObject* truck) {
        return truck->findDeep("EngineSound")->getComponents<engine::AudioSource>()[0];
    }
    // Left and right RMS in dB of full scale, over `seconds` of the mix after this frame.
    std::pair<double, double> listen(engine::AudioMixer& mixer, double seconds) {
        mixer.update(engine::AudioListener::fromCameras());
        std::vector<int16_t> out(size_t(seconds * 44100) * 2);
        mixer.render(out.data(), int(out.size() / 2));
        double sum[2] = {0, 0};
        for (size_t i = 0; i < out.size(); ++i) sum[i % 2] += double(out[i]) * double(out[i]);
        auto dB = [&](double s) { return 20.0 * std::log10(std::max(1e-9, std::sqrt(s / double(out.size() / 2)) / 32767.0)); };
        return {dB(sum[0]), dB(sum[1])};
    }
    // A hard hit on a truck standing at `at`, heard alone (every engine silent).
    std::pair<double, double> crashAt(glm::vec3 at) {
        auto* opponent = spawnOpponent(at);
        step(1);
        for (auto* s : engine::AudioSystem::sources())
            if (s->loop) s->volume = 0.0f;
        truck(opponent).onCollisionEnter(collisionWith(player, {0, 0, -30}));
        step(1);
        engine::AudioMixer mixer;
        auto heard = listen(mixer, 0.6);
        engine::destroy(opponent);
        run(1.0);
        return heard;
    }
    engine::GameObject* player = nullptr;
};

TEST_F(TruckSoundPlacementTest, ACrashIsHeardFromWhereItHappens) {
    constexpr double kSideMarginDb = 8.0;
    auto [lL, lR] = crashAt({-10, 0.3f, 0});
    EXPECT_GT(lL - lR, kSideMarginDb) << "10 m to the left";
    auto [rL, rR] = crashAt({10, 0.3f, 0});
    EXPECT_GT(rR - rL, kSideMarginDb) << "10 m to the right";
    auto [bL, bR] = crashAt({0, 0.3f, -10});
    EXPECT_NEAR(bL, bR, 0.5) << "behind: centred";
    auto [nearL, nearR] = crashAt({0, 0.3f, 5});
    auto [farL, farR] = crashAt({0, 0.3f, 40});
    EXPECT_LT(farL, nearL - 10.0) << "40 m away against 5 m";
    EXPECT_LT(farR, nearR - 10.0);
}

TEST_F(TruckSoundPlacementTest, OnlyTheNearestOpponentsEnginesAreHeardAndThePlayersIsCentred) {
    std::vector<engine::GameObject*> opponents;
    for (int i = 0; i < 6; ++i) opponents.push_back(spawnOpponent({-12.0f + 4.0f * float(i), 0.3f, 14.0f + 8.0f * float(i)}));
    step(2);
    engine::AudioMixer mixer;
    auto [left, right] = listen(mixer, 0.2);
    EXPECT_GT(left, -40.0) << "the engines are heard";
    int heard = 0;
    for (size_t i = 0; i < opponents.size(); ++i) {
        bool voiced = mixer.heard(engineOf(opponents[i])).has_value();
        heard += voiced;
        EXPECT_EQ(voiced, i < size_t(vehicle::TruckController::kOpponentEngineVoices)) << "opponent " << i;
    }
    EXPECT_EQ(heard, vehicle::TruckController::kOpponentEngineVoices);
    auto own = mixer.heard(engineOf(player));
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->left, own->right);
    EXPECT_FLOAT_EQ(own->left, truck(player).engineVolume);
    auto nearest = *mixer.heard(engineOf(opponents[0]));
    EXPECT_GT(nearest.left, nearest.right) << "to the left, ahead";
}

} // namespace
} // namespace game::testing
