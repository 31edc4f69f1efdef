#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A stunt course run as it was driven: the player's inputs for every physics step from the start and
// the truck's pose before each, and its pose over the line. Kept per course in the data folder
// ("courseNN.ghost", a small versioned binary file) for the ghost of the best run; the inputs replay the
// run exactly where nothing else on the course differs, the poses draw it where something does.
struct GhostRun {
    struct Step {
        float gas = 0.0f, brake = 0.0f, steer = 0.0f, handbrake = 0.0f;
        bool reverse = false;
        // The flip control set the truck back on its wheels just before this step.
        bool flipped = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    int course = 0;
    float stepSeconds = 0.0f;
    std::vector<Step> steps;
    glm::vec3 finishPosition{0.0f};
    glm::quat finishRotation{1.0f, 0.0f, 0.0f, 0.0f};

    float seconds() const { return float(steps.size()) * stepSeconds; }

    static constexpr uint32_t kVersion = 1;
    // Ten minutes at 50 steps a second: a longer run is not kept.
    static constexpr size_t kMaxSteps = 30000;
    static constexpr size_t kHeaderBytes = 20, kStepBytes = 46, kPoseBytes = 28;
    static constexpr size_t kMaxBytes = kHeaderBytes + kMaxSteps * kStepBytes + kPoseBytes;

    std::string encode() const;
    // The run in `bytes`, which must be a ghost of `course` recorded at `stepSeconds`; otherwise nothing,
    // with `error` saying what is wrong.
    static std::optional<GhostRun> decode(const std::string& bytes, int course, float stepSeconds, std::string& error);

    // The data folder's ghost of `course` (empty when there is no data folder).
    static std::string pathOf(int course);
    // Reads and checks the ghost of `course`: nothing when there is none, or with `error` naming the
    // file and the fault when it is bad.
    static std::optional<GhostRun> load(int course, float stepSeconds, std::string& error);
    bool save(std::string& error) const;
};

} // namespace game
