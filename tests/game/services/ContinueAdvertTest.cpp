// Continue has Play's interstitial turn: the same request under the same interval, and the level loads
// only once the advert it brought is closed (never behind it).
#include "ServicesFixture.hpp"
#include "../ReturningPlayer.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"

namespace game::test {

using ContinueAdvert = ServicesFixture;

TEST_F(ContinueAdvert, AnInterstitialDueOpensFirstAndTheLevelLoadsWhenItClosesOneNotDueLetsItLoadAtOnce) {
    for (bool due : {true, false}) {
        SCOPED_TRACE(due ? "an interstitial is due" : "within the interval of the last advert");
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        quietStart();
        configure = [due, base = configure](CSUtility& c) {
            base(c);
            c.adTimerInter = due ? 0 : 3600;
        };
        startReady();
        game::testing::saveAReturningPlayer();
        registerGameScenes();
        engine::SceneManager::loadScene(Constant::HomeScreen);
        stepUntil([] { return inters()->interstitial && inters()->interstitial->CanShowAd(); });
        ASSERT_NE(engine::findObjectOfType<MainMenuScript>(), nullptr);

        engine::findObjectOfType<MainMenuScript>()->Continue();
        int framesToLoading = 0;
        bool advertSeen = false;
        for (; framesToLoading < 10 * 60 && engine::SceneManager::activeSceneName() == Constant::HomeScreen; ++framesToLoading) {
            step();
            advertSeen = advertSeen || cs()->fullScreenAdvertUp();
            ASSERT_FALSE(cs()->fullScreenAdvertUp() && engine::SceneManager::activeSceneName() != Constant::HomeScreen)
                << "the level loaded behind the advert";
        }
        EXPECT_EQ(advertSeen, due);
        EXPECT_FALSE(cs()->fullScreenAdvertUp());
        EXPECT_NE(engine::SceneManager::activeSceneName(), Constant::HomeScreen) << "the level never loaded";
        if (due) {
            EXPECT_GE(framesToLoading, 55) << "the advert shows for a second before the level may load";
        } else {
            EXPECT_LE(framesToLoading, 2);
        }
    }
}

} // namespace game::test
