#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: a log file and an in-memory capture read by tests and scripts get every line; the
// terminal (stderr) gets warnings and errors, and the rest too when verbose. In the file each line
// starts with its UTC time ("2027-01-04T20:31:02.123Z "), and a line break inside a message is written
// as "\n", so one event is one line and no message can forge another. The file is opened without
// following a link; at 1 MiB it moves to NAME.1, NAME.1 to NAME.2 (the one before dropped) and a new one
// starts, so the log of the last runs is kept and a long run cannot fill the disk.
class Log {
public:
    static constexpr size_t kRotateBytes = size_t(1) << 20;
    static constexpr int kKeptFiles = 2;
    static void info(std::string_view msg);
    static void warning(std::string_view msg);
    static void error(std::string_view msg);
    static const std::vector<std::string>& captured();
    static bool contains(std::string_view text);
    static void clearCapture();
    // Opens (appends to) the log file; until then lines go to stderr and the capture only. `marker` (the
    // version and run) is the first line written there, so each start is found in a log of many runs.
    static void openFile(const std::string& path, std::string_view marker = {});
    static void closeFile();
    // --verbose: every line to the terminal as well.
    static void setVerbose(bool verbose);
    // Tests rotate at a smaller size.
    static void setRotateBytes(size_t bytes);
    // "2027-01-04T20:31:02.123Z": the time a line is written with (milliseconds since the epoch, UTC).
    static std::string timestamp(long long unixMilliseconds);
};

inline void log(std::string_view msg) { Log::info(msg); }
inline void logWarning(std::string_view msg) { Log::warning(msg); }
inline void logError(std::string_view msg) { Log::error(msg); }

} // namespace engine
