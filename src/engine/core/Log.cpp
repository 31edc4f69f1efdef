#include "engine/core/Log.hpp"

#include "engine/core/RegularFile.hpp"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace engine {
namespace {
std::mutex logMutex;
std::vector<std::string>& capture() {
    static std::vector<std::string> lines;
    return lines;
}
FILE* logFile = nullptr;
std::string logPath;
size_t logBytes = 0;
size_t rotateBytes = Log::kRotateBytes;
bool verbose = false;
// Lines the capture keeps (the oldest half goes when it is full): a few hours of a busy run, some 5 MB.
constexpr size_t kMaxCaptured = 50000;

// Opens the log to append, never through a link; lines go to the terminal and the capture only when
// it cannot be opened.
void openLog() {
    std::string error;
    int fd = RegularFile::openAppend(logPath, error);
    logFile = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    struct stat st {};
    logBytes = logFile && ::fstat(fd, &st) == 0 ? size_t(st.st_size) : 0;
    if (!logFile) std::fprintf(stderr, "WARNING: log: %s; the log goes to the terminal only\n", error.c_str());
}

// A full log becomes NAME.1 (replacing the one before), so two files at most stay in the folder.
void rotateLog() {
    std::fclose(logFile);
    logFile = nullptr;
    std::error_code ec;
    std::filesystem::rename(logPath, logPath + ".1", ec);
    openLog();
}

void write(std::string_view prefix, std::string_view msg, bool toTerminal) {
    std::lock_guard lock(logMutex);
    std::string line;
    line.reserve(prefix.size() + msg.size());
    line.append(prefix).append(msg);
    if (toTerminal || verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (logFile) {
        if (logBytes > 0 && logBytes + line.size() + 1 > rotateBytes) rotateLog();
        if (logFile) {
            std::fprintf(logFile, "%s\n", line.c_str());
            std::fflush(logFile);
            logBytes += line.size() + 1;
        }
    }
    auto& lines = capture();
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
    logPath = path;
    openLog();
}

void Log::closeFile() {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void Log::setVerbose(bool on) { verbose = on; }

void Log::setRotateBytes(size_t bytes) {
    std::lock_guard lock(logMutex);
    rotateBytes = bytes;
}

} // namespace engine
