#pragma once
#include "sdk/ads/ConsentRequestParameters.hpp"
#include "sdk/ads/ConsentStatus.hpp"
#include "sdk/ads/FormError.hpp"

#include <functional>
#include <optional>
#include <string>

namespace sdk::ads {

// The consent service: whether the player must be asked, and the answer once given. The answer is kept
// in ad-consent.json in the data folder, so a later start does not ask again. One for the program:
// there is one player's answer.
class ConsentInformation {
public:
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> completion);
    static bool IsConsentFormAvailable();
    static sdk::ads::ConsentStatus ConsentStatus();
    // Records the player's answer (the form does this).
    static void recordAnswer(bool accepted);
    static std::optional<bool> storedAnswer();
    static std::string storePath();
};

} // namespace sdk::ads
