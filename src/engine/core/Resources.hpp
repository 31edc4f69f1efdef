#pragma once
#include <functional>
#include <string>

namespace engine {

// Caches of shared assets (sound clips, pictures, meshes) register a purge that drops entries nobody
// holds any more; unloadUnusedAssets runs them all, as a scene change or a removal asks.
class Resources {
public:
    // The purge returns how many entries it dropped.
    static int addCache(std::string name, std::function<int()> purgeUnused);
    static void removeCache(int token);
    // Returns the number of entries released across every cache.
    static int unloadUnusedAssets();
    static void reset();
};

} // namespace engine
