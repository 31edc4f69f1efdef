#pragma once
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/web/WebRequest.hpp"
#include "game/scenes/ServicesObjects.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSInterestitials.hpp"
#include "game/services/CSKestrel.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSRewardedInterestitial.hpp"
#include "game/services/CSRewardedVideo.hpp"
#include "game/services/CSUtility.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/TestUnitIds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {

// The splash scene with the services layer placed from assets/config/services.json, run headless under
// an ads profile the test writes. Every test starts from a fresh runtime and an empty store.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        engine::Application::setDataDir("");
        engine::Application::setHeadless(true);
        engine::SceneManager::registerScene("Splash", 1, [this](engine::Scene& s) {
            buildServicesObjects(s);
            if (configure) configure(*s.findByName("CSUtility")->getComponent<CSUtility>());
        });
        engine::SceneManager::registerScene("MainMenu", 2, [](engine::Scene& s) { s.createObject("Menu"); });
        profile = nlohmann::json::parse(R"({
            "initSeconds": 0.1,
            "formats": {
                "banner": {"fill": "always", "latency": 0.1},
                "interstitial": {"fill": "always", "latency": 0.1, "showSeconds": 1},
                "rewarded": {"fill": "always", "latency": 0.1, "showSeconds": 1},
                "rewardedInterstitial": {"fill": "always", "latency": 0.1, "showSeconds": 1},
                "appOpen": {"fill": "always", "latency": 0.1, "showSeconds": 1}
            },
            "consent": {"required": false}
        })");
    }
    // The downloads end with the test (a reset only drops their results), so none is still running when
    // the next test counts or waits for its own.
    void TearDown() override {
        engine::WebRequest::shutdown();
        engine::Runtime::reset();
    }

    // Applies `profile` and loads the splash scene (one frame).
    void startSplash() {
        sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(profile));
        engine::SceneManager::loadScene("Splash");
        step();
    }
    // Runs the splash scene until the ad network reports ready.
    void startReady() {
        startSplash();
        if (auto* s = cs()) s->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
        stepUntil([this] { return cs()->AdsSDKInitialized; });
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    static void stepSeconds(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    // Steps until `done` holds; fails the test after `limitSeconds` of game frames.
    template <class F> static void stepUntil(F done, double limitSeconds = 20.0) {
        for (int i = 0; i < int(limitSeconds * 60) && !done(); ++i) step();
        ASSERT_TRUE(done()) << "condition not reached within " << limitSeconds << " s of frames";
    }

    static CSUtility* cs() { return CSUtility::Instance(); }
    static CSBanners* banners() { return CSBanners::Instance(); }
    static CSInterestitials* inters() { return CSInterestitials::Instance(); }
    static CSRewardedVideo* rewarded() { return CSRewardedVideo::Instance(); }
    static CSOpenAds* openAds() { return CSOpenAds::Instance(); }

    static int countLog(const std::string& text) {
        const auto& lines = engine::Log::captured();
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    static bool hasLog(const std::string& text) { return countLog(text) > 0; }
    // Lines of the layer's log (prefix removed) in order, those containing `filter` only.
    static std::vector<std::string> layerLines(const std::string& filter = {}) {
        std::vector<std::string> out;
        const std::string prefix = "CustomUtilitiesSettings: ";
        for (const auto& l : engine::Log::captured())
            if (l.rfind(prefix, 0) == 0 && l.find(filter) != std::string::npos) out.push_back(l.substr(prefix.size()));
        return out;
    }

    // Quiet start-up for tests of one advert format: no remote fetch, no app-open advert, none of the
    // shipped cross-promotion pictures.
    void quietStart() {
        configure = [](CSUtility& c) {
            c.GetValuesFromKestrel = false;
            c.EnableOpenAds = false;
            c.SDK_CP_Data.clear();
        };
    }
    void unitProfile(const std::string& unitId, nlohmann::json entries) { profile["units"][unitId] = std::move(entries); }
    void formatProfile(const std::string& format, nlohmann::json entries) {
        for (auto& [k, v] : entries.items()) profile["formats"][format][k] = v;
    }
    // Kestrel ready (events are sent) and the network ready.
    void startQuietReady() {
        quietStart();
        startReady();
        stepUntil([] { return CSKestrel::Instance()->canUseKestrel(); });
    }

    nlohmann::json profile;
    // Runs on the placed facade before its first frame (scene settings of the test).
    std::function<void(CSUtility&)> configure;
};

} // namespace game::test
