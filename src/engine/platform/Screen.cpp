#include "engine/platform/Screen.hpp"

#include "engine/core/StaticReset.hpp"

#include <utility>

namespace engine {
namespace {
// A request left by one test run is not the next one's.
ResetHook resetHook([] { (void)Screen::takeWindowRequest(); });
} // namespace

void Screen::requestFullScreen(bool on) {
    if (!request_) request_ = WindowRequest{};
    request_->fullScreen = on;
    request_->width = request_->height = 0;
}

void Screen::requestWindowSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    request_ = WindowRequest{false, w, h};
}

std::optional<Screen::WindowRequest> Screen::takeWindowRequest() { return std::exchange(request_, std::nullopt); }

} // namespace engine
