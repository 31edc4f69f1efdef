#pragma once
#include "sdk/ads/AdError.hpp"
#include "sdk/ads/AdEvent.hpp"
#include "sdk/ads/AdFormat.hpp"
#include "sdk/ads/AdOverlay.hpp"
#include "sdk/ads/AdRequest.hpp"
#include "sdk/ads/AdValue.hpp"
#include "sdk/ads/AdsProfile.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk::ads {

// A loaded full-screen advert of any kind. It can be shown once; while up it raises opened, impression,
// paid (and clicked when tapped), then closed; a failure to show raises failed instead. Events arrive
// from the network's clock, never inside the call that caused them.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdFormat format, std::string unitId, FormatProfile profile);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<AdValue> OnAdPaid;

    AdFormat format() const { return format_; }
    const std::string& GetAdUnitID() const { return unitId_; }
    // Loaded, not yet shown, not destroyed, and the network is willing.
    bool CanShowAd() const;
    bool isShowing() const { return state_ == State::Showing; }
    bool isDestroyed() const { return state_ == State::Destroyed; }
    void Destroy();

protected:
    // Shows the advert; `reward` (rewarded kinds) is handed the reward when it was watched to the end.
    void present(std::function<void(Reward)> reward);

    template <class T>
    using LoadCallback = std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)>;
    // Answers a load after the profile's latency with an advert, a no-fill error, or neither.
    template <class T> static void loadAs(AdFormat format, const std::string& unitId, LoadCallback<T> done);

private:
    enum class State { Loaded, Showing, Closed, Failed, Destroyed };
    void open();
    void close(bool watchedToEnd);
    // Rewarded kinds: how long until the reward, on the advert's status line.
    void countdown();
    std::string title() const;

    AdFormat format_;
    std::string unitId_;
    FormatProfile profile_;
    State state_ = State::Loaded;
    std::function<void(Reward)> reward_;
    AdOverlay overlay_;
    double openedAt_ = 0.0;
};

void scheduleLoadAnswer(AdFormat format, const std::string& unitId,
                        std::function<void(const FormatProfile&, bool filled)> answer);

template <class T> void FullScreenAd::loadAs(AdFormat format, const std::string& unitId, LoadCallback<T> done) {
    scheduleLoadAnswer(format, unitId, [unitId, done = std::move(done)](const FormatProfile& p, bool filled) {
        if (!done) return;
        if (filled) done(std::make_shared<T>(unitId, p), std::nullopt);
        else if (p.fill == FormatProfile::Fill::Empty) done(nullptr, std::nullopt);
        else done(nullptr, LoadAdError{3, p.loadError});
    });
}

} // namespace sdk::ads
