#include "game/services/CSOrchardPlayReviewManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/services/CSUtility.hpp"

namespace game {
namespace {
void log(std::string_view msg) { CSUtility::layerLog(msg); }
} // namespace

CSOrchardPlayReviewManager* CSOrchardPlayReviewManager::Instance() {
    auto* cs = CSUtility::woken();
    return cs ? cs->reviewManager : nullptr;
}

void CSOrchardPlayReviewManager::awake() {
    // It lives at the root of the splash scene: it stays with the facade that holds it.
    if (Instance() == this) engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void CSOrchardPlayReviewManager::loadData() {
    // The flow is prepared once per run: a launch uses it up and nothing prepares another.
    if (!EnableInAppReview || prepared_) return;
    // Set before the routine starts, so repeat calls are ignored even while the first is waiting;
    // a failed request is not tried again either.
    prepared_ = true;
    log("inApp Review.LoadDataCallStart");
    startRoutine(loadAppReviewDialog());
}

engine::Routine CSOrchardPlayReviewManager::loadAppReviewDialog() {
    _reviewManager = std::make_shared<sdk::review::ReviewManager>();
    auto request = _reviewManager->RequestReviewFlow();
    // The wait's condition captures a plain pointer: the frame keeps the operation alive.
    auto* pending = request.get();
    co_await engine::until([pending] { return pending->isDone; });
    if (request->Error != sdk::review::ReviewErrorCode::NoError) {
        log(std::string("inAppReviewDialog Error While Loading.: ") + sdk::review::toString(request->Error));
        co_return;
    }
    _playReviewInfo = request->GetResult();
    log("inApp Review Result Found.");
    log("inApp Review.LoadDataCallEnd.");
}

void CSOrchardPlayReviewManager::ShowRateUsDialog() {
    if (!EnableInAppReview) {
        log("Cannot Show inApp Review its Disabled.");
        return;
    }
    // During the wait the manager already exists but the information does not, so an early request
    // also ends here.
    if (!_reviewManager || !_playReviewInfo) {
        log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown once.");
        return;
    }
    startRoutine(showInAppReview());
}

engine::Routine CSOrchardPlayReviewManager::showInAppReview() {
    log("inAppReviewDialog: Tyring to launch Review Dialog.");
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    // The information serves one launch: emptied here, after it has been handed over, it makes a
    // second ShowRateUsDialog() stop at its null check.
    _playReviewInfo.reset();
    auto* pending = launch.get();
    co_await engine::until([pending] { return pending->isDone; });
    if (launch->Error != sdk::review::ReviewErrorCode::NoError)
        log(std::string("inAppReviewDialog Error While Showing..: ") + sdk::review::toString(launch->Error));
    else
        log("inAppReviewDialog Showing");
}

} // namespace game
