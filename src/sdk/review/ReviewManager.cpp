#include "sdk/review/ReviewManager.hpp"

#include "engine/core/Log.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/AdScheduler.hpp"

namespace sdk::review {

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    const auto& p = ads::AdNetwork::profile().review;
    auto error = reviewErrorFromName(p.requestError);
    // The callback shares ownership of the operation, so it stays valid if the caller drops it.
    ads::AdScheduler::after(p.latency, [op, error] {
        op->Error = error;
        if (error == ReviewErrorCode::NoError) op->result = std::make_shared<ReviewInfo>();
        // Set last, so that a poller that sees isDone finds Error and result already filled in.
        op->isDone = true;
    });
    return op;
}

std::shared_ptr<ReviewOperation<NoResult>> ReviewManager::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    auto op = std::make_shared<ReviewOperation<NoResult>>();
    const auto& p = ads::AdNetwork::profile().review;
    auto error = reviewErrorFromName(p.launchError);
    if (error == ReviewErrorCode::NoError && (!info || info->used)) error = ReviewErrorCode::InvalidFlow;
    if (info) info->used = true;
    ads::AdScheduler::after(p.latency, [op, error] {
        op->Error = error;
        if (error == ReviewErrorCode::NoError) {
            engine::log("review service: review flow shown");
            ads::AdOverlay::note("ReviewThanks", kThanks, 2.0);
        }
        op->isDone = true;
    });
    return op;
}

} // namespace sdk::review
