#include "engine/ui/KeyCapture.hpp"

#include "engine/core/StaticReset.hpp"
#include "engine/input/Input.hpp"

#include <utility>

namespace engine {
namespace {
std::function<void(const std::string&)>& taker() {
    static std::function<void(const std::string&)> t;
    return t;
}
ResetHook resetHook([] { taker() = nullptr; });
} // namespace

void KeyCapture::begin(std::function<void(const std::string&)> t) { taker() = std::move(t); }
void KeyCapture::cancel() { taker() = nullptr; }
bool KeyCapture::active() { return bool(taker()); }

void KeyCapture::process() {
    if (!taker() || Input::keyNameDown().empty()) return;
    for (size_t k = 0; k < size_t(Key::Count); ++k) Input::claim(Key(k));
    // Taken out first: the taker may start another capture.
    auto t = std::exchange(taker(), nullptr);
    t(Input::keyNameDown());
}

} // namespace engine
