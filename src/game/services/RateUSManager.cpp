#include "game/services/RateUSManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CSUtility.hpp"

namespace game {
namespace {
constexpr const char* kNotNow = "Not Now";
constexpr const char* kSubmit = "Submit";
constexpr int kGoodRating = 4;
} // namespace

void RateUSManager::onEnable() {
    for (auto* star : filledStars)
        if (star) star->setActive(false);
    if (NotNowBtn) NotNowBtn->addListener([this] { closeButtonPressed(); });
    if (NotNowButtonTxt) NotNowButtonTxt->text = kNotNow;
}

void RateUSManager::onDisable() {
    if (NotNowBtn) NotNowBtn->removeAllListeners();
}

void RateUSManager::onRateClicked(int index) {
    mIndex = index;
    // Stars count from 0 and the rating from 1: index 3 lights stars 0, 1 and 2.
    for (size_t i = 0; i < filledStars.size(); ++i)
        if (filledStars[i]) filledStars[i]->setActive(int(i) < index);
    if (NotNowButtonTxt) NotNowButtonTxt->text = kSubmit;
}

void RateUSManager::closeButtonPressed() {
    gameObject().setActive(false);
    if (parentObj) parentObj->setActive(false);
    // The label decides whether a rating was given; mIndex alone cannot, as it may be left from an
    // earlier opening.
    if (!NotNowButtonTxt || NotNowButtonTxt->text != kSubmit) return;
    auto* cs = CSUtility::Instance();
    if (!cs) return;
    cs->logSimpleEvent("UserRatedInGame");
    cs->setUserReviewValue(1);
    if (mIndex >= kGoodRating) {
        cs->openReviewDialogByOrchard();
        cs->logSimpleEvent("GoodRatingGiven");
    } else {
        cs->logSimpleEvent("BadRatingGiven");
    }
}

void RateUSManager::requiredReferences(engine::Wiring& wiring) const {
    wiring.needAll("filledStars", filledStars)
        .need("NotNowButtonTxt", NotNowButtonTxt)
        .need("NotNowBtn", NotNowBtn)
        .need("parentObj", parentObj);
}

} // namespace game
