// libFuzzer target: any bytes as a stunt course table give a course or a reason; a parsed course is laid
// out, planned for the driver and checked, whatever numbers it holds.
#include "FuzzInput.hpp"
#include "game/level/data/StuntCourseData.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::scratch("fuzz-stunt") / "course.json";
    fuzz::writeFile(path, data, size);
    std::string error;
    auto course = game::StuntCourseData::load(path.string(), error);
    if (!course) {
        if (error.empty()) std::abort(); // a refusal must say why
        return 0;
    }
    (void)course->problems();
    (void)course->layout();
    (void)course->drivingPlan();
    for (size_t i = 0; i < course->pieces.size(); ++i) (void)course->jumpWindow(i);
    return 0;
}
