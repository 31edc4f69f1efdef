/*
 * Runs the simulated ad network and its consent flow under test profiles given as JSON. Loads,
 * shows and consent requests answer through callbacks during later frames, so each test makes a
 * call, steps the runtime and then looks at what arrived. Time is counted in frames of 1/60 s.
 */
#include "engine/core/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/ConsentForm.hpp"
#include "sdk/ads/ConsentInformation.hpp"
#include "sdk/ads/InterstitialAd.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::reset(); }
    void TearDown() override {
        engine::Application::setDataDir("");
        engine::Runtime::reset();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    // Fill decisions of `loads` interstitial loads under `seed`.
    static std::vector<bool> fills(unsigned long long seed, int loads) {
        engine::Runtime::reset();
        engine::Application::setSeed(seed);
        sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(
            nlohmann::json::parse(R"({"formats": {"interstitial": {"fill": 0.5, "latency": 0}}})")));
        std::vector<bool> out;
        for (int i = 0; i < loads; ++i)
            sdk::ads::InterstitialAd::Load("unit", {}, [&](auto ad, auto) { out.push_back(ad != nullptr); });
        // Even with zero latency the answers arrive only in a step. It has to run before
        // returning, because the callbacks write to the local list by reference.
        step();
        return out;
    }
};

TEST_F(AdNetworkTest, ChanceFillsRepeatUnderTheSameSeed) {
    auto a = fills(7, 40), b = fills(7, 40), c = fills(8, 40);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // With a fill chance of one half about 20 of 40 loads succeed. The wide limits of 6 to 34 only
    // rule out a chance that is ignored.
    auto filled = std::count(a.begin(), a.end(), true);
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

// A value of the wrong type is logged and its default kept, here 3 seconds, while the valid keys
// beside it still count. A unit's own entry wins over its format, so "good" fills although
// interstitials are set to never.
TEST_F(AdNetworkTest, UnitEntriesOverrideTheirFormatAndBadEntriesKeepDefaults) {
    auto p = sdk::ads::AdsProfile::fromJson(nlohmann::json::parse(R"({
        "formats": {"interstitial": {"fill": "never", "latency": 2, "showSeconds": "long"}},
        "units": {"good": {"fill": "always"}}})"));
    auto bad = p.forUnit(sdk::ads::AdFormat::Interstitial, "other");
    EXPECT_EQ(bad.fill, sdk::ads::FormatProfile::Fill::Never);
    EXPECT_EQ(bad.latency, 2.0);
    EXPECT_EQ(bad.showSeconds, 3.0);
    EXPECT_TRUE(engine::Log::contains("ads profile: 'showSeconds' has the wrong type"));
    EXPECT_EQ(p.forUnit(sdk::ads::AdFormat::Interstitial, "good").fill, sdk::ads::FormatProfile::Fill::Always);
    EXPECT_EQ(p.forUnit(sdk::ads::AdFormat::Rewarded, "good").fill, sdk::ads::FormatProfile::Fill::Always);
}

TEST_F(AdNetworkTest, LoadAnswersComeFromTheNetworkClockNeverInsideTheCall) {
    sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(
        nlohmann::json::parse(R"({"formats": {"interstitial": {"latency": 0.5, "showSeconds": 1}}})")));
    std::shared_ptr<sdk::ads::InterstitialAd> ad;
    sdk::ads::InterstitialAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
    // Half a second is 30 frames: nothing may arrive after 29, and 31 leaves one frame for
    // rounding.
    step(29);
    EXPECT_FALSE(ad);
    step(2);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.add([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.add([&] { events.push_back("impression"); });
    ad->OnAdPaid.add([&](const sdk::ads::AdValue& v) { events.push_back("paid " + v.CurrencyCode); });
    ad->OnAdFullScreenContentClosed.add([&] { events.push_back("closed"); });
    ad->Show();
    // Show only asks for the ad; the events come with the next step.
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    // An ad can't be shown again once it has been opened.
    EXPECT_FALSE(ad->CanShowAd());
    step(61);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdNetworkTest, ConsentAnswerIsKeptForTheNextStart) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("bs-consent-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Stands for a new start of the game: the runtime is reset and then pointed at the same
    // folder, so only what was saved there carries over.
    auto status = [&] {
        engine::Runtime::reset();
        engine::Application::setDataDir(dir.string());
        sdk::ads::AdNetwork::setProfile(sdk::ads::AdsProfile::fromJson(
            nlohmann::json::parse(R"({"consent": {"required": true, "latency": 0, "formSeconds": 0.1}})")));
        bool done = false;
        sdk::ads::ConsentInformation::Update({}, [&](auto error) { done = !error; });
        step(2);
        EXPECT_TRUE(done);
        return sdk::ads::ConsentInformation::ConsentStatus();
    };
    EXPECT_EQ(status(), sdk::ads::ConsentStatus::Required);
    std::shared_ptr<sdk::ads::ConsentForm> form;
    sdk::ads::ConsentForm::Load([&](auto f, auto) { form = f; });
    step(2);
    ASSERT_TRUE(form);
    bool dismissed = false;
    form->Show([&](auto error) { dismissed = !error; });
    // The form takes 0.1 s, or 6 frames, so 10 are enough for it to close.
    step(10);
    EXPECT_TRUE(dismissed);
    // status resets the runtime again, so this answer must have come from the data folder and not
    // from memory.
    EXPECT_EQ(status(), sdk::ads::ConsentStatus::Obtained);
    std::filesystem::remove_all(dir);
}

} // namespace
