#pragma once
#include <functional>

namespace engine {

// Process-wide state (single instances, static holders) registers a reset here, so that one call
// returns the whole program to its first-run state between tests.
class StaticReset {
public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

// Registers a reset function at static-initialisation time: `static engine::ResetHook hook([]{ ... });`
struct ResetHook {
    explicit ResetHook(std::function<void()> reset) { StaticReset::add(std::move(reset)); }
};

} // namespace engine
