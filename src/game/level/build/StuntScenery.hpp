#pragma once
#include "engine/core/Color.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/level/data/StuntCourseData.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

// The world round each stunt course: its own sky and haze, the land far off and far below (hills, a
// lake, mesas, peaks, a city, a canyon, rock stacks in fog, a sea of haze), and props along the course
// that say what it is (cones on the warm-up, chevron boards at the switchbacks, pylons sinking into the
// haze under the high wire, a grandstand at the canyon's finish).
struct StuntScenery {
    enum class Land { Hills, Lake, Mesas, Peaks, City, Canyon, Stacks, HazeSea };
    struct Look {
        engine::Color skyTop, skyHorizon, fog, ambient, sun;
        float fogStart = 80.0f, fogEnd = 520.0f;
        Land land = Land::Hills;
        engine::Color ground, rock;
        float groundDepth = 60.0f; // how far under the lowest deck the land lies
    };
    static const Look& of(int level);
    static std::shared_ptr<const engine::RenderSettings> sky(int level);
    // Builds the land and the props under the course's root, round the course's footprint `lo`..`hi`.
    static void dress(engine::Scene& scene, engine::GameObject& root, const StuntCourseData& data, glm::vec2 lo, glm::vec2 hi,
                      float lowest);
};

} // namespace game
