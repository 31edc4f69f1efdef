#pragma once
#include <string>

namespace sdk::review {

enum class ReviewErrorCode { NoError, ServiceUnavailable, FlowRequestFailed, FlowLaunchFailed, InvalidFlow };

const char* toString(ReviewErrorCode code);
// The code named by `name` (as toString writes it); NoError for an empty or unknown name.
ReviewErrorCode reviewErrorFromName(const std::string& name);

} // namespace sdk::review
