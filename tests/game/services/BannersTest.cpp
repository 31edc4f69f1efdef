/*
 * Drives the banner service through the calls on cs() and checks which view, index and flag each
 * call leaves behind. The tests request or hide a simple or a big banner and then step time,
 * because a load answers some frames after the request and not inside it. The view exists from the
 * request on, so a check made before stepping sees a banner that is still waiting for its answer.
 * A cross-promotion panel takes both banners away while it is up, and closing it brings them back.
 */
#include "ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game::test {
namespace {

class BannersTest : public ServicesFixture {
protected:
    // A missing object counts as hidden, and activeInHierarchy() also reports a strip as hidden
    // when only its parent is inactive.
    static bool stripShown() {
        auto* o = engine::SceneManager::persistentScene().findByName("TestBanner");
        return o && o->activeInHierarchy();
    }
};

TEST_F(BannersTest, HideBeforeTheLoadAnswersDestroysTheViewAndRepeatsTheHide) {
    startQuietReady();
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, true);
    // The local copy keeps the view at hand for isDestroyed() after hideBanner() has cleared the
    // member.
    auto view = banners()->SimplebannerView;
    ASSERT_TRUE(view);
    cs()->hideBanner();
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(banners()->SimplebannerView);
    EXPECT_FALSE(banners()->bannerBeingShown);
    stepSeconds(0.5);
    EXPECT_TRUE(hasLog("BannerHandleAdLoaded event received")) << "the late answer still arrives";
    EXPECT_FALSE(banners()->bannerHideCallSent);
    EXPECT_FALSE(stripShown());
}

TEST_F(BannersTest, HideWithoutAViewOnlyMarksTheHideUntilTheNextShow) {
    startQuietReady();
    // With no view to destroy, the hide leaves only a flag behind, and the next ShowBanner() takes
    // it down at once, before its load answers.
    cs()->hideBanner();
    EXPECT_TRUE(banners()->bannerHideCallSent);
    EXPECT_FALSE(hasLog("Hiding BannerAds"));
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, true);
    EXPECT_FALSE(banners()->bannerHideCallSent);
    stepSeconds(0.5);
    EXPECT_TRUE(stripShown());
}

TEST_F(BannersTest, EarlySimpleBannerIsRequestedOnceWhenReadyWithTheInitDefaults) {
    quietStart();
    startSplash();
    // Both requests come before initCSUtility(). Only the simple banner survives, and it comes up
    // at the Top given to the init, not at the Center asked for here.
    cs()->ShowBanner(BannerSize::MediumRectangle, BannerPosition::Center, true);
    cs()->showBigBanner(BannerPosition::BottomRight);
    EXPECT_TRUE(banners()->bannerCalledBeforeInit);
    cs()->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
    stepUntil([] { return cs()->AdsSDKInitialized; });
    EXPECT_FALSE(banners()->bannerCalledBeforeInit);
    ASSERT_TRUE(banners()->SimplebannerView);
    EXPECT_EQ(banners()->SimplebannerView->GetPosition(), BannerPosition::Top);
    EXPECT_EQ(banners()->CurrentSimpleBannerSize.type, BannerSize::Type::AnchoredAdaptive) << "adaptive unless overridden";
    EXPECT_FALSE(banners()->BigBannerView) << "an early big banner is lost";
    EXPECT_EQ(countLog("Banner Size is Adaptive:"), 2);
}

TEST_F(BannersTest, AdaptiveSizeSpansTheScreenWidthAndComesBackAfterACrossPromotion) {
    startQuietReady();
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
    auto size = banners()->CurrentSimpleBannerSize;
    EXPECT_EQ(size.type, BannerSize::Type::AnchoredAdaptive);
    EXPECT_EQ(size.width, engine::Screen::width());
    cs()->showBigBanner(BannerPosition::BottomRight);
    stepSeconds(0.5);
    // The promotion is put in by hand, a 1x1 picture of four bytes, so the panel can open without
    // a download.
    cs()->interCPFinalData = {CPTexture{std::make_shared<CPPicture>(CPPicture{1, 1, {255, 0, 0, 255}}), "com.a.b", "x"}};
    cs()->CPDataReady = true;
    ASSERT_TRUE(cs()->internalShowCPAd());
    EXPECT_FALSE(banners()->SimplebannerView);
    EXPECT_FALSE(banners()->BigBannerView);
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Bottom, true);
    EXPECT_FALSE(banners()->SimplebannerView) << "no banner while the promotion is up";
    cs()->onCPAdClosed();
    ASSERT_TRUE(banners()->SimplebannerView);
    ASSERT_TRUE(banners()->BigBannerView);
    EXPECT_EQ(banners()->BigBannerView->GetPosition(), BannerPosition::BottomRight);
    EXPECT_FALSE(cs()->CpClosedBannerWasBeingShown);
}

TEST_F(BannersTest, StripsSitFlushAgainstTheirAnchors) {
    startQuietReady();
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
    cs()->showBigBanner(BannerPosition::BottomRight);
    stepSeconds(0.5);
    std::vector<engine::UiRect> rects;
    for (auto* o : engine::SceneManager::persistentScene().objects())
        if (o->name == "Strip") rects.push_back(o->getComponent<engine::RectTransform>()->canvasRect());
    ASSERT_EQ(rects.size(), 2u);
    auto canvas = engine::RectTransform::canvasSize();
    // The order of objects in the scene is not relied on: the wider strip is taken as the adaptive
    // top banner. Canvas y grows upwards, so the top strip ends at canvas.y and the big one starts
    // at 0.
    const auto& top = rects[0].w > rects[1].w ? rects[0] : rects[1];
    const auto& big = rects[0].w > rects[1].w ? rects[1] : rects[0];
    EXPECT_NEAR(top.y + top.h, canvas.y, 0.5f);
    EXPECT_NEAR(top.x, 0.0f, 0.5f);
    EXPECT_NEAR(top.w, canvas.x, 0.5f);
    EXPECT_NEAR(big.x + big.w, canvas.x, 0.5f);
    EXPECT_NEAR(big.y, 0.0f, 0.5f);
}

TEST_F(BannersTest, HidingTheBigBannerResetsOnlyItsOwnIndex) {
    quietStart();
    // The capture copies the old setup before the assignment replaces it, so the wrapper extends
    // that setup and does not call itself.
    configure = [prev = configure](CSUtility& c) {
        prev(c);
        c.EnableTestMode = false;
    };
    // Only the first identifier of each format is kept from filling. Both walks therefore stop at
    // index 2, which makes a reset to 1 visible.
    unitProfile("brakestorm/banner/high", {{"fill", "never"}});
    unitProfile("brakestorm/big-banner/high", {{"fill", "never"}});
    startReady();
    cs()->ShowBanner(BannerSize::Banner, BannerPosition::Top, true);
    cs()->showBigBanner(BannerPosition::BottomRight);
    stepSeconds(0.5);
    EXPECT_EQ(banners()->currentBannerID, 2);
    EXPECT_EQ(banners()->currentBigBannerID, 2);
    cs()->hideBigBanner();
    EXPECT_EQ(banners()->currentBigBannerID, 1);
    EXPECT_EQ(banners()->currentBannerID, 2);
}

} // namespace
} // namespace game::test
