#pragma once
#include <atomic>
#include <cstddef>

namespace engine {

// Bytes of decoded pictures one user may hold at once (the cross-promotion's 48 MiB), shared with the
// worker that decodes them: each picture's share is taken from its header before it is decoded, so the
// cap holds however many pictures arrive at once, and a refused one never costs its decode.
class PictureBudget {
public:
    explicit PictureBudget(size_t bytes) : total_(bytes), left_(bytes) {}
    // Takes `bytes` when that many are left; false (and nothing taken) otherwise.
    bool take(size_t bytes) {
        size_t left = left_.load();
        do {
            if (bytes > left) return false;
        } while (!left_.compare_exchange_weak(left, left - bytes));
        return true;
    }
    void giveBack(size_t bytes) { left_ += bytes; }
    size_t total() const { return total_; }
    size_t used() const { return total_ - left_.load(); }

private:
    const size_t total_;
    std::atomic<size_t> left_;
};

} // namespace engine
