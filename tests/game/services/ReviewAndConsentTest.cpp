#include "ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/services/ConsentScript.hpp"
#include "game/services/RateUSManager.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game::test {
namespace {

class ReviewTest : public ServicesFixture {
protected:
    static engine::GameObject* dialog() { return cs()->RateUsDialog; }
    // A failed assertion leaves only this helper, not the calling test, so later checks still run;
    // the name in the message tells which tap went wrong.
    static void tap(const std::string& name) {
        auto* o = dialog()->findDeep(name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(o->getComponent<engine::Button>()->click()) << name;
    }
    void startWithRemote(const std::string& remote) {
        auto path = std::filesystem::temp_directory_path() / ("bs-remote-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before start-up reads it.
        std::ofstream(path) << remote;
        remotePath = path.string();
        configure = [this](CSUtility& c) {
            c.RemoteSettingsAddress = remotePath;
            c.EnableOpenAds = false;
        };
        startReady();
        // The file must exist until the values have been applied; only then may it be removed.
        stepUntil([] { return hasLog("KestrelFetchData:Complete"); });
        std::filesystem::remove(path);
    }
    std::string remotePath;
};

TEST_F(ReviewTest, DialogIsOfferedAtTheConfiguredLevelOnly) {
    struct Case {
        const char* name;
        std::string remote;
        int level;
        bool shown;
    };
    // The level has to be equal, not just reached: with no remote value only 5 matches, and a
    // remote 7 moves the offer from 5 to 7.
    const std::vector<Case> cases = {
        {"no remote value, level 5", "{}", 5, true},
        {"no remote value, level 4", "{}", 4, false},
        {"remote level 7, level 5", R"({"UserReviewLevelNo": 7})", 5, false},
        {"remote level 7, level 7", R"({"UserReviewLevelNo": 7})", 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startWithRemote(c.remote);
        cs()->ShowRateUsDialog(c.level);
        EXPECT_EQ(dialog()->activeSelf(), c.shown);
        EXPECT_TRUE(hasLog(c.shown ? "Level Matched.Trying to Show Rating Dialog" : "Level Not Matched.Rating Dialog will not be shown."));
    }
}

TEST_F(ReviewTest, FourStarsLaunchTheStoreReviewOnTheNextFrame) {
    startWithRemote("{}");
    // The review information is requested in the background; a rating given before it is there
    // would have nothing to launch.
    stepUntil([] { return CSOrchardPlayReviewManager::Instance()->_playReviewInfo != nullptr; });
    cs()->ShowRateUsDialog(5);
    tap("Star4");
    // The same button serves for declining and for sending; choosing a star changes its label.
    EXPECT_EQ(dialog()->findDeep("NotNowButtonTxt")->getComponent<engine::Text>()->text, "Submit");
    int filled = 0;
    // Adds up the filled stars: 1 to 4 are lit and 5 is not, which gives 4.
    for (int i = 1; i <= 5; ++i) filled += dialog()->findDeep("Star" + std::to_string(i))->find("Filled")->activeSelf();
    EXPECT_EQ(filled, 4);
    tap("NotNowBtn");
    EXPECT_FALSE(dialog()->activeSelf());
    EXPECT_EQ(engine::Prefs::getInt("userhasreviewed", 0), 1);
    ASSERT_EQ(engine::EventSink::events().size() >= 2, true);
    EXPECT_EQ(engine::EventSink::count("UserRatedInGame"), 1);
    EXPECT_EQ(engine::EventSink::count("GoodRatingGiven"), 1);
    // The click only sets the flag, which is why the launch line is missing until a frame has run.
    EXPECT_TRUE(cs()->flg_openOrchardReviewDialog);
    EXPECT_FALSE(hasLog("inAppReviewDialog: Tyring to launch Review Dialog."));
    step();
    EXPECT_TRUE(hasLog("inAppReviewDialog: Tyring to launch Review Dialog."));
    stepSeconds(1);
    EXPECT_TRUE(hasLog("inAppReviewDialog Showing"));
    // The saved mark blocks the offer although the level matches again.
    cs()->ShowRateUsDialog(5);
    EXPECT_TRUE(hasLog("Cannot Show Review, Already done by User."));
    // The first launch used up the review information, so a second request finds none.
    cs()->openReviewDialogByOrchard();
    step();
    EXPECT_TRUE(hasLog("Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown once."));
}

TEST_F(ReviewTest, ThreeStarsAreABadRatingAndNotNowSavesNothing) {
    startWithRemote("{}");
    cs()->ShowRateUsDialog(5);
    // No star has been chosen, so the button merely closes the dialog and the next offer is still
    // allowed.
    tap("NotNowBtn");
    EXPECT_FALSE(engine::Prefs::hasKey("userhasreviewed"));
    EXPECT_EQ(engine::EventSink::count("UserRatedInGame"), 0);
    cs()->ShowRateUsDialog(5);
    EXPECT_TRUE(dialog()->activeSelf()) << "offered again";
    tap("Star3");
    tap("NotNowBtn");
    // Three stars fall on the bad side and four, in the test above, on the good side. The rating
    // is saved either way, but the store review is not requested here.
    EXPECT_EQ(engine::EventSink::count("BadRatingGiven"), 1);
    EXPECT_FALSE(cs()->flg_openOrchardReviewDialog);
    EXPECT_EQ(engine::Prefs::getInt("userhasreviewed", 0), 1);
}

TEST_F(ReviewTest, PreparationErrorIsLoggedAndTheLaunchLaterDoesNothing) {
    // Has to be in the profile before start-up, which is when the review information is requested.
    profile["review"] = {{"requestError", "ServiceUnavailable"}};
    startWithRemote("{}");
    stepSeconds(1);
    EXPECT_TRUE(hasLog("inAppReviewDialog Error While Loading.: ServiceUnavailable"));
    cs()->openReviewDialogByOrchard();
    step();
    EXPECT_TRUE(hasLog("Review Manager is Null or _playReviewInfo is Null"));
}

// The game's own privacy notice in the main menu.
class ConsentScriptTest : public ServicesFixture {
protected:
    void startMenuWithNotice() {
        // Registered again under the fixture's name, so loading the menu builds the notice in
        // place of the bare object.
        engine::SceneManager::registerScene("MainMenu", 2, [](engine::Scene& s) { buildConsentNotice(ui::canvas(s, "ConsentCanvas")); });
        quietStart();
        startSplash();
        // Goes straight to the menu without initialising the layer, because that is left to the
        // notice's buttons.
        engine::SceneManager::loadScene("MainMenu");
        step();
    }
    static engine::GameObject* notice() { return engine::SceneManager::activeScene()->findByName("consentDailouge"); }
};

TEST_F(ConsentScriptTest, AsksAtEveryStartUntilAcceptedAndInitialisesTheLayerEachTime) {
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        startMenuWithNotice();
        ASSERT_TRUE(notice()->activeSelf());
        notice()->findDeep("No")->getComponent<engine::Button>()->click();
        EXPECT_FALSE(notice()->activeSelf());
        EXPECT_EQ(countLog("SDK VERSION: 5.5"), 1);
        stepUntil([] { return cs()->AdsSDKInitialized; });
        // Back in the menu later in the same run (after a level): not asked again.
        engine::SceneManager::loadScene("MainMenu");
        step();
        EXPECT_FALSE(notice()->activeSelf());
        engine::Runtime::reset();
        engine::Log::clearCapture();
    }
    EXPECT_FALSE(engine::Prefs::hasKey("ConsentAccepted"));
    startMenuWithNotice();
    notice()->findDeep("Yes")->getComponent<engine::Button>()->click();
    EXPECT_EQ(engine::Prefs::getInt("ConsentAccepted", 0), 1);
    engine::Runtime::reset();
    startMenuWithNotice();
    EXPECT_FALSE(notice()->activeSelf());
    EXPECT_TRUE(engine::SceneManager::activeScene()->findByName("ConsentScript")->getComponent<ConsentScript>()->consentValue);
}

} // namespace
} // namespace game::test
