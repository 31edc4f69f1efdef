#pragma once
#include "engine/core/Component.hpp"
#include "game/level/data/GhostRun.hpp"
#include "game/level/data/StuntCourseData.hpp"
#include "game/shell/StuntRecords.hpp"
#include "vehicle/TruckController.hpp"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Image;
class Text;
class Wiring;
} // namespace engine


namespace game {

class GhostTruck;

// One run of a stunt course against the clock. The clock counts the player's truck's physics steps from
// the moment it takes control to the finish, so a time is the same however the frames fall; every step's
// inputs and pose are recorded. A ghost of the best run (its file in the data folder) drives beside the
// truck, step for step. At the finish the time, medal and best are saved with the level's end and shown
// on its dialog, and a new best replaces the ghost file.
class CourseRun : public engine::Component {
public:
    int course = 0;
    StuntCourseData::Par par;
    // Which of the player trucks' looks the ghost takes.
    int truckLook = 0;

    // The running clock under the title and the finish dialog's rows (each may be absent).
    engine::Text* clock = nullptr;
    engine::Text* resultTime = nullptr;
    engine::Text* resultMedal = nullptr;
    engine::Text* resultBest = nullptr;
    engine::Image* medalBadge = nullptr;

    float seconds() const;
    size_t steps() const { return recording_->steps.size(); }
    bool finished() const { return finish_.has_value(); }
    const std::optional<StuntRecords::Finish>& result() const { return finish_; }
    // The run so far (all of it once finished).
    std::shared_ptr<const GhostRun> recording() const { return recording_; }
    GhostTruck* ghost() const { return ghost_; }
    // Why the saved ghost was not used (empty when it was, or when there is none).
    const std::string& ghostRefusal() const { return ghostRefusal_; }

    // The level is won: the run stops and its time, medal and best are saved (the caller holds the
    // level end's transaction), and shown.
    void finish();

    void start() override;
    void update() override;

    static std::string clockText(float seconds);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void record(const vehicle::TruckController& truck, const vehicle::TruckController::StepInputs& in);
    void show();

    std::shared_ptr<GhostRun> recording_ = std::make_shared<GhostRun>();
    std::optional<StuntRecords::Finish> finish_;
    GhostTruck* ghost_ = nullptr;
    std::string ghostRefusal_;
};

} // namespace game
