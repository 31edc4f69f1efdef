#include "engine/core/Log.hpp"

#include "engine/core/RegularFile.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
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

// A full log becomes NAME.1 and the earlier ones move up a number; the oldest past kKeptFiles goes.
// Renaming moves a link planted at a kept name, never what it points to.
void rotateLog() {
    std::fclose(logFile);
    logFile = nullptr;
    std::error_code ec;
    for (int n = Log::kKeptFiles - 1; n >= 1; --n)
        std::filesystem::rename(logPath + "." + std::to_string(n), logPath + "." + std::to_string(n + 1), ec);
    std::filesystem::rename(logPath, logPath + ".1", ec);
    openLog();
}

// The file's form of a line: its time first, and no line break or other control character inside.
std::string fileLine(std::string_view line) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string out = Log::timestamp(ms.count());
    out.reserve(out.size() + line.size() + 2);
    out += ' ';
    for (char c : line) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += '?';
        else out += c;
    }
    out += '\n';
    return out;
}

void writeToFile(std::string_view line) {
    if (!logFile) return;
    std::string text = fileLine(line);
    if (logBytes > 0 && logBytes + text.size() > rotateBytes) rotateLog();
    if (!logFile) return;
    std::fputs(text.c_str(), logFile);
    std::fflush(logFile);
    logBytes += text.size();
}

void write(std::string_view prefix, std::string_view msg, bool toTerminal) {
    std::lock_guard lock(logMutex);
    std::string line;
    line.reserve(prefix.size() + msg.size());
    line.append(prefix).append(msg);
    if (toTerminal || verbose) std::fprintf(stderr, "%s\n", line.c_str());
    writeToFile(line);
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

void Log::openFile(const std::string& path, std::string_view marker) {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logPath = path;
    openLog();
    if (!marker.empty()) writeToFile(marker);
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

std::string Log::timestamp(long long unixMilliseconds) {
    long long ms = unixMilliseconds % 1000;
    std::time_t seconds = std::time_t(unixMilliseconds / 1000);
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[40];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03lldZ", ms);
    return text;
}

} // namespace engine
