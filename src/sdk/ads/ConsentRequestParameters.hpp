/*
 * Carries one flag with a consent update, off by default.
 */
#pragma once

namespace sdk::ads {

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

} // namespace sdk::ads
