/*
 * Builds each line once and sends it to stderr, the log file and the capture under one mutex, so
 * lines logged by several threads reach them in the same order.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex logMutex;
// A function-local static is built on first use, so a line logged during static initialisation
// elsewhere finds the vector ready.
std::vector<std::string>& capture() {
    static std::vector<std::string> lines;
    return lines;
}
FILE* logFile = nullptr;
bool verbose = false;
constexpr size_t kMaxCaptured = 200000;

void write(std::string_view prefix, std::string_view msg, bool toTerminal) {
    std::lock_guard lock(logMutex);
    std::string line;
    line.reserve(prefix.size() + msg.size());
    line.append(prefix).append(msg);
    if (toTerminal || verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (logFile) {
        std::fprintf(logFile, "%s\n", line.c_str());
        std::fflush(logFile);
    }
    auto& lines = capture();
    // Dropping half at once keeps the costly front erase rare: at 200000 lines the oldest 100000
    // go, and the next trim is 100000 lines away.
    if (lines.size() >= kMaxCaptured) lines.erase(lines.begin(), lines.begin() + kMaxCaptured / 2);
    lines.push_back(std::move(line));
}
} // namespace

void Log::info(std::string_view msg) { write("", msg, false); }
void Log::warning(std::string_view msg) { write("WARNING: ", msg, true); }
void Log::error(std::string_view msg) { write("ERROR: ", msg, true); }
const std::vector<std::string>& Log::captured() { return capture(); }

bool Log::contains(std::string_view text) {
    std::lock_guard lock(logMutex);
    for (const auto& l : capture())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clearCapture() {
    std::lock_guard lock(logMutex);
    capture().clear();
}

void Log::openFile(const std::string& path) {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    // A failed open leaves logFile null, and write then skips the file.
    logFile = std::fopen(path.c_str(), "a");
}

void Log::closeFile() {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void Log::setVerbose(bool on) { verbose = on; }

} // namespace engine
