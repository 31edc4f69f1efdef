#pragma once
#include "sdk/ads/AdOverlay.hpp"
#include "sdk/review/ReviewOperation.hpp"

#include <memory>

namespace sdk::review {

// The store's in-app review service: prepare a flow, then launch it once. In the window a launch shows
// a small thanks note; errors come from the services profile.
class ReviewManager {
public:
    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);
    static constexpr const char* kThanks = "Thanks for rating!";
};

} // namespace sdk::review
