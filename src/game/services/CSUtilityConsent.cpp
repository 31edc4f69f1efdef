// The consent step of start-up: ask the network's consent service, show its form when consent is
// required, and in every outcome hand over to the remote settings.
#include "game/services/CSUtility.hpp"

#include "sdk/ads/ConsentForm.hpp"
#include "sdk/ads/ConsentInformation.hpp"

namespace game {

// Starts a chain of callbacks: information update, form load, form display. A step that fails or
// is not needed skips straight to goOnAfterConsent.
void CSUtility::startConsenting() {
    sdk::ads::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    sdk::ads::ConsentInformation::Update(parameters, [this](std::optional<sdk::ads::FormError> error) { OnConsentInfoUpdated(error); });
}

void CSUtility::OnConsentInfoUpdated(std::optional<sdk::ads::FormError> error) {
    if (error) {
        log("Error in OnConsentInfoUpdated " + error->Message);
        // An error is only logged; start-up continues, so a failed request does not hold up the
        // remote settings.
        goOnAfterConsent();
        return;
    }
    if (!sdk::ads::ConsentInformation::IsConsentFormAvailable()) {
        goOnAfterConsent();
        return;
    }
    sdk::ads::ConsentForm::Load([this](std::shared_ptr<sdk::ads::ConsentForm> form, std::optional<sdk::ads::FormError> e) {
        OnLoadConsentForm(std::move(form), e);
    });
}

void CSUtility::OnLoadConsentForm(std::shared_ptr<sdk::ads::ConsentForm> consentForm, std::optional<sdk::ads::FormError> error) {
    if (error || !consentForm) {
        log("Error in OnLoadConsentForm " + (error ? error->Message : std::string("no form")));
        goOnAfterConsent();
        return;
    }
    // Kept in a member so that the form outlives this call while it is on screen.
    _consentForm = std::move(consentForm);
    // A loaded form is shown only for the status Required; with another status start-up goes on at
    // once.
    if (sdk::ads::ConsentInformation::ConsentStatus() == sdk::ads::ConsentStatus::Required) {
        _consentForm->Show([this](std::optional<sdk::ads::FormError> e) { OnShowForm(e); });
        return;
    }
    goOnAfterConsent();
}

void CSUtility::OnShowForm(std::optional<sdk::ads::FormError> error) {
    if (error) log("Error in OnShowForm " + error->Message);
    else log("No Error in OnShowForm ");
    goOnAfterConsent();
}

// Each outcome has to end here: a branch that returned without this call would leave the flag
// down, and update would not initialise Kestrel.
void CSUtility::goOnAfterConsent() { StartKestrelInitialization = true; }

} // namespace game
