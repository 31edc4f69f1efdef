// libFuzzer target: any bytes as an arena level table give a level or a reason; a parsed level's checks
// and wave counts run on whatever numbers it holds.
#include "FuzzInput.hpp"
#include "game/level/data/ArenaLevelData.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::scratch("fuzz-arena") / "level.json";
    fuzz::writeFile(path, data, size);
    std::string error;
    auto level = game::ArenaLevelData::load(path.string(), error);
    if (!level) {
        if (error.empty()) std::abort(); // a refusal must say why
        return 0;
    }
    (void)level->problems();
    (void)level->newTrucksByWave();
    return 0;
}
