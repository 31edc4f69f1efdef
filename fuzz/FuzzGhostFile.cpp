// libFuzzer target: any bytes as a course's ghost file (courseNN.ghost in the data folder) give a run or
// a reason; a run read is one the game can draw, and written back it reads again to the same bytes.
#include "FuzzInput.hpp"
#include "engine/platform/Application.hpp"
#include "game/level/data/GhostRun.hpp"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::GhostRun;
    const auto& dir = fuzz::scratch("fuzz-ghost");
    engine::Application::setDataDir(dir.string());
    constexpr int kCourse = 5;
    constexpr float kStep = 0.02f;
    fuzz::writeFile(GhostRun::pathOf(kCourse), data, size);
    std::string error;
    auto run = GhostRun::load(kCourse, kStep, error);
    if (!run) {
        if (error.empty()) std::abort(); // a refusal must say why
        return 0;
    }
    if (run->steps.empty() || run->steps.size() > GhostRun::kMaxSteps) std::abort();
    for (const auto& s : run->steps)
        if (!std::isfinite(s.position.x + s.position.y + s.position.z) || s.gas < 0.0f || s.gas > 1.0f) std::abort();
    std::string again;
    if (GhostRun::decode(run->encode(), kCourse, kStep, again)->encode() != run->encode()) std::abort();
    return 0;
}
