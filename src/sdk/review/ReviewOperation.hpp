#pragma once
#include "sdk/review/ReviewErrorCode.hpp"

#include <memory>

namespace sdk::review {

// An asynchronous step of the review service; poll isDone (a routine waits on it).
template <class T> struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::shared_ptr<T> result;
    std::shared_ptr<T> GetResult() const { return result; }
};

// A prepared review flow, good for one launch.
struct ReviewInfo {
    bool used = false;
};

struct NoResult {};

} // namespace sdk::review
