/*
 * Converts review error codes to names and back, with toString as the single source of the
 * spelling.
 */
#include "sdk/review/ReviewErrorCode.hpp"

namespace sdk::review {

const char* toString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::FlowRequestFailed: return "FlowRequestFailed";
    case ReviewErrorCode::FlowLaunchFailed: return "FlowLaunchFailed";
    case ReviewErrorCode::InvalidFlow: return "InvalidFlow";
    }
    return "NoError";
}

ReviewErrorCode reviewErrorFromName(const std::string& name) {
    // NoError is left out of the list because the fallback returns it anyway, so an unknown name
    // cannot be told from "NoError".
    for (auto c : {ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::FlowRequestFailed, ReviewErrorCode::FlowLaunchFailed,
                   ReviewErrorCode::InvalidFlow})
        if (name == toString(c)) return c;
    return ReviewErrorCode::NoError;
}

} // namespace sdk::review
