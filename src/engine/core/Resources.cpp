/*
 * Keeps the registered purge callbacks in a map by token and runs them in token order, which is
 * the order they were added.
 */
#include "engine/core/Resources.hpp"

#include "engine/core/Log.hpp"

#include <map>

namespace engine {
namespace {
struct Cache {
    std::string name;
    std::function<int()> purge;
};
std::map<int, Cache>& caches() {
    static std::map<int, Cache> c;
    return c;
}
int nextToken = 1;
} // namespace

int Resources::addCache(std::string name, std::function<int()> purgeUnused) {
    int t = nextToken++;
    caches()[t] = {std::move(name), std::move(purgeUnused)};
    return t;
}

void Resources::removeCache(int token) { caches().erase(token); }

int Resources::unloadUnusedAssets() {
    int released = 0;
    for (auto& [_, c] : caches())
        if (c.purge) released += c.purge();
    if (released > 0) Log::info("released " + std::to_string(released) + " unused assets");
    return released;
}

// nextToken keeps counting, so a token handed out before the reset cannot remove a cache added
// after it.
void Resources::reset() { caches().clear(); }

} // namespace engine
