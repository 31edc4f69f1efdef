#pragma once
#include "engine/core/Component.hpp"
#include "sdk/review/ReviewManager.hpp"

#include <memory>

namespace game {

// Prepares the store's in-app review flow once at start-up and launches it once when asked.
class CSOrchardPlayReviewManager : public engine::Component {
public:
    std::shared_ptr<sdk::review::ReviewInfo> _playReviewInfo;
    std::shared_ptr<sdk::review::ReviewManager> _reviewManager;
    bool EnableInAppReview = true;

    // The one the services facade holds (CSUtility::reviewManager); null before it wakes or without it.
    static CSOrchardPlayReviewManager* Instance();
    void loadData();
    void ShowRateUsDialog();

    void awake() override;

private:
    engine::Routine loadAppReviewDialog();
    engine::Routine showInAppReview();
    bool prepared_ = false;
};

} // namespace game
