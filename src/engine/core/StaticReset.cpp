/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/StaticReset.hpp"

#include <vector>

namespace engine {
namespace {
// Built on first use, so hooks in other source files can register during static initialisation in
// whatever order.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void StaticReset::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void StaticReset::resetAll() {
    for (auto& r : resets()) r();
}

} // namespace engine
