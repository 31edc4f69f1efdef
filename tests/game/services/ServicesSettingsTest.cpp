/*
 * Loads services settings and an advert profile from JSON files written to a per-process temporary
 * directory, then checks the values kept and the log lines left behind. Both loaders take a path
 * straight from the fixture's write(). The shared settings instead go through a chosen path and
 * are held until the runtime is reset, so the fixture resets the runtime around each test.
 */
#include "engine/core/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "game/services/ServicesSettings.hpp"
#include "sdk/ads/AdsProfile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game::test {
namespace {

class ServicesSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("brakestorm-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The chosen path outlives Runtime::reset(): the last test reads its file again after a
        // reset without choosing it again. It has to be cleared by hand before the directory goes.
        ServicesSettings::setChosenPath("");
        std::filesystem::remove_all(dir);
        engine::Runtime::reset();
    }
    std::string write(const std::string& name, const std::string& text) {
        auto path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing a name again replaces the old content.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(ServicesSettingsTest, NumbersOutOfRangeAreClampedWithALineNamingTheKey) {
    // -3e9 and 2147483648 do not fit a 32-bit int and 1e300 does not fit a float, so the limits
    // must apply before the value is narrowed. The log quotes the number as it stood in the file.
    auto s = ServicesSettings::load(write("services.json", R"({"adTimerInter": -3e9, "CrossPromoCount": 2147483648,
        "maxWaitToShowOpenAd": 1e300, "UserReviewLevelNo": 7, "EnableLogs": false})"));
    EXPECT_EQ(s.adTimerInter, 0);
    EXPECT_EQ(s.CrossPromoCount, 1000);
    EXPECT_EQ(s.maxWaitToShowOpenAd, 30.0f);
    EXPECT_EQ(s.UserReviewLevelNo, 7);
    EXPECT_FALSE(s.EnableLogs);
    EXPECT_TRUE(engine::Log::contains("'adTimerInter' = -3000000000 is outside 0..3600; using 0"));
    EXPECT_TRUE(engine::Log::contains("'CrossPromoCount' = 2147483648 is outside 0..1000; using 1000"));
    EXPECT_TRUE(engine::Log::contains("'maxWaitToShowOpenAd' = 1e+300 is outside 0..30; using 30"));
    EXPECT_FALSE(engine::Log::contains("'UserReviewLevelNo'"));
}

TEST_F(ServicesSettingsTest, FilesLargerThanOneMebibyteAreRefusedBeforeParsing) {
    // Valid JSON of 1048587 bytes, 11 over the limit, so size alone can be the reason for refusing
    // it.
    std::string big = "{\"pad\": [" + std::string(1024 * 1024, ' ') + "]}";
    auto s = ServicesSettings::load(write("services.json", big));
    EXPECT_EQ(s.adTimerInter, ServicesSettings{}.adTimerInter);
    EXPECT_TRUE(engine::Log::contains("services.json is larger than 1024 KiB; using the built-in settings"));
    sdk::ads::AdsProfile::load(write("ads-profile.json", big));
    EXPECT_TRUE(engine::Log::contains("ads-profile.json is larger than 1024 KiB; every advert fills"));
}

TEST_F(ServicesSettingsTest, TheRunsSettingsAreReadOnceAndTheShippedCrossPromotionIsTheirDefault) {
    auto path = write("services.json", R"({"adTimerInter": 40, "addresses": {"crossPromotion": "config/cross-promotion.json"}})");
    ServicesSettings::setChosenPath(path);
    EXPECT_EQ(ServicesSettings::shared().adTimerInter, 40);
    EXPECT_NE(ServicesSettings::shared().SDK_CP_Data.find("InterstatialAdsdata"), std::string::npos);
    write("services.json", R"({"adTimerInter": 50})");
    EXPECT_EQ(ServicesSettings::shared().adTimerInter, 40) << "not read again in the same run";
    EXPECT_EQ(&ServicesSettings::shared(), &ServicesSettings::shared());
    engine::Runtime::reset();
    EXPECT_EQ(ServicesSettings::shared().adTimerInter, 50);
}

} // namespace
} // namespace game::test
