// libFuzzer target: any bytes as the saved-settings file open to a usable store (moved aside when bad).
#include "FuzzInput.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::scratch("fuzz-prefs") / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fuzz::writeFile(dir / "prefs.sqlite3", data, size);
    engine::Prefs::open(dir.string());
    engine::Prefs::getInt("Coins", 0);
    engine::Prefs::getInt("Level", 0);
    engine::Prefs::getString("DAILY_BONUS_LAST_TIME_", "");
    engine::Prefs::setInt("Coins", 5);
    if (engine::Prefs::getInt("Coins", 0) != 5) std::abort();
    engine::Prefs::close();
    engine::Log::clearCapture();
    return 0;
}
