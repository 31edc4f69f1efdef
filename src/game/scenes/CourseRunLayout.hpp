#pragma once

namespace engine {
class Scene;
}

namespace vehicle {
class ChaseCamera;
}

namespace game {

class CourseRun;
struct GamePlayHudParts;
struct StuntCourseData;

// Puts the run of stunt course `course` into its scene: the clock in the place of the wave row, the
// time, medal and best in the level-complete dialog where an arena level shows its stars, the finish
// saved with the level's end, and the dialog's REPLAY of the run seen through `chase` and a trackside
// camera.
CourseRun* buildCourseRun(engine::Scene& scene, const GamePlayHudParts& hud, const StuntCourseData& course, int truckLook,
                          vehicle::ChaseCamera* chase);

} // namespace game
