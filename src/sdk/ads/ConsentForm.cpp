#include "sdk/ads/ConsentForm.hpp"

#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/AdScheduler.hpp"
#include "sdk/ads/ConsentInformation.hpp"

namespace sdk::ads {

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> completion) {
    const auto& p = AdNetwork::profile().consent;
    // The lambda copies the settings, so the answer uses those in force at the call.
    AdScheduler::after(p.latency, [p, completion = std::move(completion)] {
        if (!completion) return;
        if (!p.loadError.empty()) completion(nullptr, FormError{2, p.loadError});
        else if (!ConsentInformation::IsConsentFormAvailable()) completion(nullptr, FormError{2, "No consent form is available."});
        else completion(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> dismissed) {
    const auto& p = AdNetwork::profile().consent;
    auto self = shared_from_this();
    if (showing_ || !p.showError.empty()) {
        std::string message = showing_ ? "The consent form is already showing." : p.showError;
        AdScheduler::after(0.0, [dismissed = std::move(dismissed), message] {
            if (dismissed) dismissed(FormError{3, message});
        });
        return;
    }
    showing_ = true;
    dismissed_ = std::move(dismissed);
    overlay_ = AdOverlay::consentForm([self] { self->answer(true); }, [self] { self->answer(false); },
                                      [self] { self->answer(std::nullopt); });
    if (!AdNetwork::playerClosesAdverts()) {
        bool accept = p.accept;
        AdScheduler::after(p.formSeconds, [self, accept] { self->answer(accept); });
    }
}

void ConsentForm::answer(std::optional<bool> accepted) {
    if (!showing_) return;
    showing_ = false;
    overlay_.remove();
    if (accepted) ConsentInformation::recordAnswer(*accepted);
    auto done = std::move(dismissed_);
    dismissed_ = nullptr;
    if (done) done(std::nullopt);
}

} // namespace sdk::ads
