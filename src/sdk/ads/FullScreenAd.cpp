/*
 * Runs a full-screen advert from its load answer to its close, driven by the scheduler. present()
 * claims the advert and schedules open(), which puts up the overlay, raises the opening events
 * and, when no player closes adverts, schedules close(). Each later step checks state_ first, so a
 * timer or tap that comes after a close or Destroy does nothing. Scheduled steps hold a
 * shared_ptr, so the advert lives until they have run.
 */
#include "sdk/ads/FullScreenAd.hpp"

#include "engine/core/Log.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/AdScheduler.hpp"

#include <cmath>

namespace sdk::ads {

void scheduleLoadAnswer(AdFormat format, const std::string& unitId,
                        std::function<void(const FormatProfile&, bool filled)> answer) {
    FormatProfile p = AdNetwork::profile().forUnit(format, unitId);
    bool filled = AdNetwork::decideFill(p);
    // Copies answer, so it must come before the line that moves it. With latency 0.5 the answers
    // arrive at 0.5 and 0.6 s with the same fill, and loadAs builds a separate advert for each.
    if (p.duplicateEvents) AdScheduler::after(p.latency + 0.1, [p, filled, answer] { answer(p, filled); });
    AdScheduler::after(p.latency, [p, filled, answer = std::move(answer)] { answer(p, filled); });
}

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId, FormatProfile profile)
    : format_(format), unitId_(std::move(unitId)), profile_(std::move(profile)) {}

bool FullScreenAd::CanShowAd() const { return state_ == State::Loaded && profile_.canShow; }

// No closed event or reward follows, because close() returns unless the advert is showing.
void FullScreenAd::Destroy() {
    overlay_.remove();
    state_ = State::Destroyed;
}

std::string FullScreenAd::title() const {
    switch (format_) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
    case AdFormat::AppOpen: return "App-open advert";
    case AdFormat::Banner: break;
    }
    return "Advert";
}

void FullScreenAd::present(std::function<void(Reward)> reward) {
    if (state_ != State::Loaded) {
        // Already shown or destroyed: the network reports the failure like any other.
        auto self = shared_from_this();
        AdScheduler::after(0.0, [self] {
            self->OnAdFullScreenContentFailed.raise(AdError{4, "The advert was already shown or destroyed."});
        });
        return;
    }
    // Set here rather than in open(), so a second present() fails even before the scheduler has
    // run.
    state_ = State::Showing;
    reward_ = std::move(reward);
    auto self = shared_from_this();
    AdScheduler::after(0.0, [self] { self->open(); });
}

void FullScreenAd::open() {
    if (state_ != State::Showing) return;
    if (!profile_.failToShow.empty()) {
        state_ = State::Failed;
        OnAdFullScreenContentFailed.raise(AdError{1, profile_.failToShow});
        return;
    }
    // Weak, because this advert owns the overlay and a shared_ptr in its callbacks would keep both
    // alive in a cycle.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // A close by hand counts as watched only from showSeconds on: with 3.0, closing at 2.0 s
    // passes false and at 3.2 s true.
    overlay_ = AdOverlay::fullScreen(title(), unitId_,
        [weak] { if (auto s = weak.lock(); s && s->isShowing()) s->OnAdClicked.raise(); },
        [weak] { if (auto s = weak.lock()) s->close(AdScheduler::now() - s->openedAt_ >= s->profile_.showSeconds); },
        AdNetwork::playerClosesAdverts());
    openedAt_ = AdScheduler::now();
    OnAdFullScreenContentOpened.raise();
    OnAdImpressionRecorded.raise();
    OnAdPaid.raise(AdValue{profile_.currency, profile_.paidValue});
    if (profile_.click) OnAdClicked.raise();
    if (reward_) countdown();
    if (!AdNetwork::playerClosesAdverts()) {
        auto self = shared_from_this();
        AdScheduler::after(profile_.showSeconds, [self] { self->close(true); });
    }
}

void FullScreenAd::countdown() {
    if (!isShowing()) return;
    double left = profile_.showSeconds - (AdScheduler::now() - openedAt_);
    if (left <= 0.0) {
        overlay_.setStatus(profile_.rewardEarned ? "Reward earned: close the advert" : "Close the advert");
        return;
    }
    // Rounded up, with the last wait cut to what is left: 2.5 s shows 3, then 2 at 1.5 s left,
    // then 1 at 0.5 s left, and the final text half a second later.
    overlay_.setStatus("Reward in " + std::to_string(int(std::ceil(left))) + " s");
    auto self = shared_from_this();
    AdScheduler::after(std::min(1.0, left), [self] { self->countdown(); });
}

void FullScreenAd::close(bool watchedToEnd) {
    if (state_ != State::Showing) return;
    // Set before any handler runs, so a close from inside one stops at the check above.
    state_ = State::Closed;
    overlay_.remove();
    if (reward_ && watchedToEnd && profile_.rewardEarned) {
        reward_(Reward{"coins", 1.0});
        if (profile_.duplicateEvents) reward_(Reward{"coins", 1.0});
    }
    reward_ = nullptr;
    OnAdFullScreenContentClosed.raise();
    if (profile_.duplicateEvents) OnAdFullScreenContentClosed.raise();
}

} // namespace sdk::ads
