#pragma once
#include "sdk/ads/AdOverlay.hpp"
#include "sdk/ads/FormError.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace sdk::ads {

// The consent form: Accept or Decline, or Not now, which closes it unanswered (it is asked again at the
// next start). Headless it answers by itself after the profile's formSeconds.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> completion);
    void Show(std::function<void(std::optional<FormError>)> dismissed);
    bool isShowing() const { return showing_; }

private:
    // Closes the form; an empty answer is Not now.
    void answer(std::optional<bool> accepted);
    std::function<void(std::optional<FormError>)> dismissed_;
    AdOverlay overlay_;
    bool showing_ = false;
};

} // namespace sdk::ads
