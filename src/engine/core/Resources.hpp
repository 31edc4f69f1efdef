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
    // Asks for a release at the end of this frame, after its destroys have taken effect.
    static void requestUnload() { requested_ = true; }
    // The runtime's end-of-frame step.
    static void runRequestedUnload() {
        if (!requested_) return;
        requested_ = false;
        unloadUnusedAssets();
    }
    static void reset();

private:
    static inline bool requested_ = false;
};

} // namespace engine
