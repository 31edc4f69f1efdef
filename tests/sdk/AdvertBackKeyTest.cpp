/*
 * Shows adverts through the stepped runtime and checks whether a Back press goes to the advert or
 * to a listening component in the game. The fixture resets the engine, sets an ad profile and adds
 * the listener; each test then loads an ad, steps so the callback can hand it over, shows it and
 * presses Back. With headless off, Back closes the advert; in the last test, which leaves headless
 * alone, the advert stays until its time is up.
 */
#include "engine/Runtime.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/InterstitialAd.hpp"
#include "sdk/ads/RewardedAd.hpp"

#include <gtest/gtest.h>

namespace {

// The game under the advert: counts the back presses it hears, as the level's back-key rule reads them.
class BackListener : public engine::Component {
public:
    int heard = 0;
    void update() override { heard += engine::Input::backKeyDown() ? 1 : 0; }
};

class AdvertBackKey : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        // Both formats show for 2 seconds, which is 120 steps at 60 a second; the frame counts in
        // the tests below lie on either side of that.
        sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(nlohmann::json::parse(R"({"formats": {
            "interstitial": {"fill": "always", "latency": 0, "showSeconds": 2},
            "rewarded": {"fill": "always", "latency": 0, "showSeconds": 2}}})")));
        listener_ = engine::SceneManager::persistentScene().createObject("Game")->addComponent<BackListener>();
    }
    void TearDown() override {
        // Two of the tests turn headless off, so it goes back on here and does not carry over into
        // the next test.
        engine::Application::setHeadless(true);
        engine::Runtime::reset();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    // Escape (or gamepad B) pressed for a frame and let go, as the window feeds it.
    static void pressBack() {
        engine::Input::setKey(engine::Key::Back, true);
        step();
        // The key is let go within the helper, so a second pressBack is a new press and not the
        // same key still held.
        engine::Input::setKey(engine::Key::Back, false);
        step(2);
    }
    static bool advertUp() { return engine::SceneManager::persistentScene().findByName("TestAdvert") != nullptr; }

    BackListener* listener_ = nullptr;
};

TEST_F(AdvertBackKey, BackClosesTheAdvertLikeItsCloseButtonAndTheGameDoesNotHearIt) {
    engine::Application::setHeadless(false);
    std::shared_ptr<sdk::ads::InterstitialAd> ad;
    sdk::ads::InterstitialAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
    step();
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.add([&] { ++closed; });
    ad->Show();
    step();
    ASSERT_TRUE(advertUp());
    pressBack();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(advertUp());
    EXPECT_EQ(listener_->heard, 0) << "the press went to the advert, not to the game under it";
    pressBack();
    EXPECT_EQ(listener_->heard, 1) << "with the advert gone the game hears Back again";
}

TEST_F(AdvertBackKey, ARewardedVideoClosedByBackEarnsOnlyWhenWatchedToTheEnd) {
    engine::Application::setHeadless(false);
    struct Case {
        const char* when;
        // 30 frames are 0.5 seconds and earn nothing; 130 frames are about 2.17 seconds, past the
        // 2 in the profile, and earn one reward.
        int framesWatched;
        int rewards;
    } cases[] = {{"closed early", 30, 0}, {"watched to the end", 130, 1}};
    for (auto& c : cases) {
        std::shared_ptr<sdk::ads::RewardedAd> ad;
        sdk::ads::RewardedAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
        step();
        ASSERT_TRUE(ad) << c.when;
        int rewards = 0, closed = 0;
        ad->OnAdFullScreenContentClosed.add([&] { ++closed; });
        ad->Show([&](sdk::ads::Reward) { ++rewards; });
        step(c.framesWatched);
        ASSERT_TRUE(advertUp()) << c.when << ": the player closes it, it never closes itself";
        pressBack();
        EXPECT_EQ(closed, 1) << c.when;
        EXPECT_EQ(rewards, c.rewards) << c.when;
    }
}

TEST_F(AdvertBackKey, WhereAdvertsCloseThemselvesBackLeavesThemAndReachesTheGame) {
    std::shared_ptr<sdk::ads::InterstitialAd> ad;
    sdk::ads::InterstitialAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
    step();
    ASSERT_TRUE(ad);
    ad->Show();
    step();
    pressBack();
    EXPECT_TRUE(advertUp());
    EXPECT_EQ(listener_->heard, 1);
    // One step and the three of pressBack have gone by, so the total comes to 134 frames, about
    // 2.23 seconds.
    step(130);
    EXPECT_FALSE(advertUp()) << "it closed on its own after its time";
}

} // namespace
