#pragma once
#include "game/level/data/Medal.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// A stunt course as data (assets/levels/stunt/courseNN.json): pieces laid end to end from the start,
// which is the world origin facing +z. Roads and bridges are flat decks, ramps climb or drop, gaps are
// jumps (the landing may be lower), turns are square pads that change the heading, and the finish is the
// last deck with its arch.
struct StuntCourseData {
    enum class Kind { Road, Bridge, Ramp, Gap, Turn, Finish };
    struct Piece {
        Kind kind = Kind::Road;
        float length = 10.0f;
        float width = 10.0f;
        float rise = 0.0f;  // ramps: height gained (negative drops); gaps: height of the landing
        float angle = 0.0f; // turns: degrees, positive turns right
    };
    // A piece where the course puts it: entry point on the centre line at deck height, heading (degrees,
    // positive right of +z), and where it leaves off.
    struct Placed {
        Piece piece;
        glm::vec3 entry{0.0f};
        float heading = 0.0f;
        glm::vec3 exit{0.0f};
        float exitHeading = 0.0f;
        // Deck footprint: centre on the ground plane, half sizes across and along the heading.
        glm::vec3 centre{0.0f};
        glm::vec2 halfSize{0.0f};
    };

    // Times (seconds) to beat for each medal: gold is a fast, clean run; bronze a first clean one.
    struct Par {
        float gold = 0.0f, silver = 0.0f, bronze = 0.0f;
        Medal medalFor(float seconds) const;
        float timeOf(Medal medal) const;
    };

    int level = 0;
    std::string name;
    Par par;
    // The course's story line, shown as it starts.
    std::string story;
    std::vector<Piece> pieces;

    static std::optional<StuntCourseData> parse(const std::string& json, std::string& error);
    static std::optional<StuntCourseData> load(const std::string& path, std::string& error);
    static std::string pathOf(int level);

    std::vector<Placed> layout() const;
    // Points on the centre line a driver follows, from the start over the finish line to the end of the
    // run-out, with the speed (km/h) to hold while heading for each: a jump's take-off speed on its
    // approach, corner speed on turn pads, a careful pace on narrow decks and down ramps, 0 at the end.
    // On the approach to a jump, `low` to `high` is its take-off window and `speed` its middle.
    struct LinePoint {
        glm::vec3 at{0.0f};
        float speed = 0.0f;
        float low = 0.0f, high = 0.0f;
    };
    std::vector<LinePoint> drivingPlan() const;
    // Take-off speeds (km/h) at which a truck leaving the ramp before gap `piece` clears the gap with its
    // rear wheels and lands in the first part of the landing deck; nothing when the piece is no sound jump.
    struct SpeedWindow {
        float low = 0.0f, high = 0.0f;
        float middle() const { return (low + high) * 0.5f; }
    };
    std::optional<SpeedWindow> jumpWindow(size_t piece) const;
    // Everything that would make the course impossible or unfair to drive (empty when it is sound).
    std::vector<std::string> problems() const;
    // Gap lengths, narrow bridges and turns weighed together; rises through the courses.
    float difficulty() const;

    // Limits a careful driver can manage in the game's trucks.
    static constexpr float kMinRoadWidth = 8.0f;
    static constexpr float kMinBridgeWidth = 5.5f;
    static constexpr float kMaxSlope = 0.364f; // tan 20 degrees
    static constexpr float kMaxGap = 12.0f;
    static constexpr float kMinLaunchRise = 2.0f;
    static constexpr float kMinLanding = 20.0f;
    // Landing decks are at least this many times as long as their gap.
    static constexpr float kLandingPerGap = 2.0f;
    static constexpr float kDeckThickness = 1.0f;
    // Decks narrower than this get guard rails along both edges.
    static constexpr float kRailedBelowWidth = 8.0f;
    // The straight after the finish line where a truck brakes to a stop, and what a jump must allow.
    static constexpr float kRunOutLength = 90.0f;
    static constexpr float kMinJumpWindow = 15.0f; // km/h between the slowest and the fastest take-off
    static constexpr float kCruiseSpeed = 75.0f;
    static constexpr float kCornerSpeed = 28.0f;
    static constexpr float kNarrowDeckSpeed = 50.0f;
};

} // namespace game
