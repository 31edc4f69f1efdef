#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: stderr, a log file in the data folder, and an in-memory capture read by tests and scripts.
class Log {
public:
    static void info(std::string_view msg);
    static void error(std::string_view msg);
    static const std::vector<std::string>& captured();
    static bool contains(std::string_view text);
    static void clearCapture();
    // Opens (appends to) the log file; until then lines go to stderr and the capture only.
    static void openFile(const std::string& path);
    static void closeFile();
    static void setEcho(bool toStderr);
};

inline void log(std::string_view msg) { Log::info(msg); }
inline void logError(std::string_view msg) { Log::error(msg); }

} // namespace engine
