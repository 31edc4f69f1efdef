/*
 * Runs a first start from the splash to the main menu and checks by log lines that consent, the
 * remote settings and the app-open advert all took place on the way.
 */
#include "ServicesFixture.hpp"

#include "engine/platform/Screen.hpp"

namespace game::test {
namespace {

class StartUpTest : public ServicesFixture {};

TEST_F(StartUpTest, FreshInstallReachesTheMenuThroughConsentRemoteSettingsAndAnAppOpenAdvert) {
    profile["consent"] = {{"required", true}, {"formSeconds", 0.5}};
    // Cleared first, so that the check after startSplash() proves the splash itself switched it
    // on.
    engine::Screen::setNeverSleep(false);
    startSplash();
    EXPECT_TRUE(engine::Screen::neverSleep()) << "the splash keeps the display awake";
    cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
    stepUntil([] { return engine::SceneManager::activeSceneName() == "MainMenu"; });
    EXPECT_TRUE(hasLog("No Error in OnShowForm "));
    EXPECT_TRUE(hasLog("Kestrel is ready"));
    EXPECT_EQ(countLog("KestrelFetchData:Complete: EnableLogs:"), 1);
    EXPECT_TRUE(hasLog("Displayed app open ad"));
    EXPECT_TRUE(openAds()->openAdIsShownOnceOnStart);
}

} // namespace
} // namespace game::test
