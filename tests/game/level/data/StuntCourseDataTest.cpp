/*
 * Checks the ten stunt courses and the rules they are built by. Pieces are listed in driving
 * order; layout() places them end to end, and drivingPlan() turns them into points with speeds to
 * aim for. The real courses must be free of problems and get steadily harder, while short courses
 * written as JSON test the placing, the jump speeds and the faults that problems() reports.
 */
#include "game/level/data/StuntCourseData.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

std::vector<StuntCourseData> allCourses() {
    std::vector<StuntCourseData> out;
    for (int level = 1; level <= 10; ++level) {
        std::string error;
        auto c = StuntCourseData::load(StuntCourseData::pathOf(level), error);
        EXPECT_TRUE(c) << error;
        // A course that fails to load is recorded and left out, which would shift the later ones,
        // so callers check for ten before they use an index as a level.
        if (c) out.push_back(*c);
    }
    return out;
}

TEST(StuntCourses, EveryCourseIsDrivableToItsFinish) {
    auto courses = allCourses();
    ASSERT_EQ(courses.size(), 10u);
    for (size_t i = 0; i < courses.size(); ++i) {
        EXPECT_EQ(courses[i].level, int(i) + 1);
        for (const auto& p : courses[i].problems()) ADD_FAILURE() << p;
    }
}

TEST(StuntCourses, GetHarderInOrder) {
    auto courses = allCourses();
    ASSERT_EQ(courses.size(), 10u);
    for (size_t i = 1; i < courses.size(); ++i)
        EXPECT_GT(courses[i].difficulty(), courses[i - 1].difficulty()) << "course " << i + 1;
}

// Wraps a bare list of pieces into a whole course, so a case shows only what matters to it. If the
// text does not parse, the failure is noted and an empty course is returned.
StuntCourseData course(const std::string& pieces) {
    std::string error;
    auto c = StuntCourseData::parse(R"({"level": 99, "pieces": [)" + pieces + "]}", error);
    EXPECT_TRUE(c) << error;
    return c.value_or(StuntCourseData{});
}

TEST(StuntCourses, LaysPiecesEndToEnd) {
    auto c = course(R"({"kind": "road", "length": 20}, {"kind": "ramp", "length": 10, "rise": 3},
                      {"kind": "gap", "length": 8, "drop": -1}, {"kind": "turn", "angle": 90, "size": 16},
                      {"kind": "finish", "length": 24, "width": 14})");
    // The road ends at z = 20, the ramp adds 10 and climbs to 3, and the gap adds 8 and drops to
    // 2, giving (0, 2, 38). The turning pad is 16 deep, so its middle is at z = 38 + 8 = 46 and
    // its right edge at x = 8.
    auto placed = c.layout();
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[1].entry, glm::vec3(0, 0, 20));
    EXPECT_EQ(placed[2].entry, glm::vec3(0, 3, 30));
    EXPECT_EQ(placed[3].entry, glm::vec3(0, 2, 38));
    EXPECT_NEAR(placed[4].entry.x, 8.0f, 1e-4f) << "a right turn leaves from the pad's right edge";
    EXPECT_NEAR(placed[4].entry.z, 46.0f, 1e-4f);
    EXPECT_FLOAT_EQ(placed[4].heading, 90.0f);
    auto plan = c.drivingPlan();
    ASSERT_GE(plan.size(), 2u);
    // The finish starts at x = 8 and is 24 long, so its middle is 8 + 12 = 20. It is the last
    // point but one because the run-out's end follows it.
    EXPECT_NEAR(plan[plan.size() - 2].at.x, 20.0f, 1e-4f) << "the line crosses the finish in its middle";
}

// The bot and a player read the same plan: the jump's take-off window on its approach, corner speed on
// the pad, a stop at the end of the run-out.
TEST(StuntCourses, ThePlanAsksForEachJumpsTakeOffSpeed) {
    auto c = course(R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 12, "rise": 3}, {"kind": "gap", "length": 9, "drop": -2},
                      {"kind": "road", "length": 30}, {"kind": "turn", "angle": 90, "size": 16}, {"kind": "road", "length": 20},
                      {"kind": "finish", "length": 24, "width": 14})");
    // The argument is the gap's position in the list, counted from 0. Any other piece gives no
    // window, as the ramp at 1 shows below.
    auto window = c.jumpWindow(2);
    ASSERT_TRUE(window);
    EXPECT_GT(window->low, 35.0f);
    EXPECT_LT(window->high, 95.0f);
    EXPECT_GE(window->high - window->low, StuntCourseData::kMinJumpWindow);
    EXPECT_FALSE(c.jumpWindow(1)) << "a ramp is no gap";
    auto plan = c.drivingPlan();
    ASSERT_EQ(plan.size(), 9u);
    // The whole approach carries the jump's window, so a driver is already within it on reaching
    // the ramp's lip.
    for (int i : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(plan[size_t(i)].low, window->low) << "point " << i;
        EXPECT_FLOAT_EQ(plan[size_t(i)].high, window->high) << "point " << i;
    }
    EXPECT_FLOAT_EQ(plan[4].speed, StuntCourseData::kCornerSpeed);
    EXPECT_FLOAT_EQ(plan.back().speed, 0.0f);
    // The turn leaves at x = 8, then come the road's 20, the finish's 24 and the run-out.
    EXPECT_NEAR(plan.back().at.x, 20.0f + 24.0f + StuntCourseData::kRunOutLength + 8.0f, 1e-3f) << "the run-out's far end";
}

TEST(StuntCourses, UnfairCoursesAreCaught) {
    // Each course is written to break the rule its message names. A gap of 14 exceeds 12, and a
    // landing of 20 falls short of twice a gap of 12, which is 24. The three right turns bring the
    // last road back across the first, which messages call piece 1. The course of two roads has no
    // finish at all.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"kind": "road", "length": 30}, {"kind": "gap", "length": 8}, {"kind": "road", "length": 30}, {"kind": "finish", "length": 24})",
         "no launch ramp"},
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 10, "rise": 3}, {"kind": "gap", "length": 14},
            {"kind": "road", "length": 30}, {"kind": "finish", "length": 24})",
         "longer than 12"},
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 10, "rise": 3}, {"kind": "gap", "length": 8},
            {"kind": "road", "length": 10}, {"kind": "finish", "length": 24})",
         "no landing deck"},
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 6, "rise": 3}, {"kind": "finish", "length": 24})",
         "steeper than 20"},
        {R"({"kind": "road", "length": 30}, {"kind": "bridge", "length": 30, "width": 4}, {"kind": "finish", "length": 24})",
         "under 5.5"},
        {R"({"kind": "road", "length": 30}, {"kind": "turn", "angle": 90}, {"kind": "road", "length": 20},
            {"kind": "turn", "angle": 90}, {"kind": "road", "length": 20}, {"kind": "turn", "angle": 90},
            {"kind": "road", "length": 40}, {"kind": "finish", "length": 24})",
         "runs into piece 1"},
        {R"({"kind": "road", "length": 30}, {"kind": "road", "length": 30})", "ends at its finish"},
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 12, "rise": 3}, {"kind": "gap", "length": 12},
            {"kind": "road", "length": 20}, {"kind": "finish", "length": 24})",
         "a landing of 20 is under twice the gap"},
        // A steep kicker before a short landing: barely any speed between clearing the gap and overshooting.
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 12, "rise": 4}, {"kind": "gap", "length": 8},
            {"kind": "road", "length": 20}, {"kind": "finish", "length": 24})",
         "leave no room"},
        {R"({"kind": "road", "length": 30}, {"kind": "ramp", "length": 12, "rise": 3, "width": 6}, {"kind": "finish", "length": 24})",
         "a ramp 6 wide"},
    };
    for (const auto& [pieces, fault] : cases) {
        bool found = false;
        for (const auto& p : course(pieces).problems()) found |= p.find(fault) != std::string::npos;
        EXPECT_TRUE(found) << "expected '" << fault << "' for " << pieces;
    }
    std::string error;
    // An unknown kind is refused while parsing, before there is a course to ask for problems, so
    // it cannot be a row in the table above.
    EXPECT_FALSE(StuntCourseData::parse(R"({"level": 1, "pieces": [{"kind": "loop"}]})", error));
    EXPECT_NE(error.find("unknown piece 'loop'"), std::string::npos);
}

} // namespace
} // namespace game
