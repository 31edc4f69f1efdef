// libFuzzer target: any bytes as the saved-settings file open to a usable store (moved aside when bad).
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("fuzz-prefs-" + std::to_string(::getpid()));
    // A static initialiser runs on the first call only, so the echo is switched off once per
    // process; the comma expression just gives the variable its value.
    static bool quiet = (engine::Log::setEcho(false), true);
    (void)quiet;
    // Removes whatever the previous input left, so each result depends on the current bytes alone.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner scope closes the stream, flushing the bytes to disk before the store opens
        // them.
        std::ofstream f(dir / "prefs.sqlite3", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::Prefs::open(dir.string());
    engine::Prefs::getInt("Coins", 0);
    engine::Prefs::getString("DAILY_BONUS_LAST_TIME_", "");
    engine::Prefs::setInt("Coins", 5);
    if (engine::Prefs::getInt("Coins", 0) != 5) std::abort();
    engine::Prefs::close();
    engine::Log::clearCapture();
    return 0;
}
