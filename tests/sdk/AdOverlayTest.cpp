/*
 * Puts a full-screen advert up first and a banner after it, then asks the UI which button lies at
 * the centre of the advert's close button; the answer must still be that button.
 */
#include "sdk/ads/AdOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvents.hpp"

#include <gtest/gtest.h>

using namespace sdk::ads;

TEST(AdOverlay, ABannerAskedForLaterDoesNotCoverTheAdvertsCloseButton) {
    engine::Runtime::reset();
    auto advert = AdOverlay::fullScreen("App-open advert", "unit", [] {}, [] {}, true);
    auto banner = AdOverlay::banner(AdSize::anchoredAdaptive(1280), AdPosition::Top, "banner");
    auto* close = engine::SceneManager::persistentScene().findByName("TestAdvertClose");
    ASSERT_NE(close, nullptr);
    engine::UiRect r = close->getComponent<engine::RectTransform>()->canvasRect();
    glm::vec2 size = engine::RectTransform::canvasSize();
    // The centre as a fraction of the canvas, with y turned over: on a canvas 1000 high, y 20 and
    // h 40 give 1 - 40/1000 = 0.96.
    glm::vec2 centre{(r.x + r.w * 0.5f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y};
    EXPECT_EQ(engine::UiEvents::buttonAt(centre), close->getComponent<engine::Button>());
    advert.remove();
    banner.remove();
    engine::Runtime::reset();
}
