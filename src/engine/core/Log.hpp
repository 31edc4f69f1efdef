#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: a log file in the data folder and an in-memory capture read by tests and scripts get
// every line; the terminal (stderr) gets warnings and errors, and the rest too when verbose. The file
// is opened without following a link; at 8 MiB it moves to NAME.1 (replacing the one before) and a new
// one starts, so a long run cannot fill the disk.
class Log {
public:
    static constexpr size_t kRotateBytes = size_t(8) << 20;
    static void info(std::string_view msg);
    static void warning(std::string_view msg);
    static void error(std::string_view msg);
    static const std::vector<std::string>& captured();
    static bool contains(std::string_view text);
    static void clearCapture();
    // Opens (appends to) the log file; until then lines go to stderr and the capture only.
    static void openFile(const std::string& path);
    static void closeFile();
    // --verbose: every line to the terminal as well.
    static void setVerbose(bool verbose);
    // Tests rotate at a smaller size.
    static void setRotateBytes(size_t bytes);
};

inline void log(std::string_view msg) { Log::info(msg); }
inline void logWarning(std::string_view msg) { Log::warning(msg); }
inline void logError(std::string_view msg) { Log::error(msg); }

} // namespace engine
