#include "engine/platform/Application.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/web/WebRequest.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace engine {

namespace {
// The opener's full path, found before forking: the child may only make async-signal-safe calls.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}
} // namespace

bool Application::openURL(std::string_view url) {
    if (!WebRequest::isWebAddress(url)) {
        Log::error("refused to open a non-web address");
        return false;
    }
    lastURL_ = std::string(url);
    lastOpenedAt_ = Clock::now();
    if (!desktop_) {
        Log::info("open address: " + lastURL_ + " (no desktop to open it)");
        return false;
    }
    std::string program = findProgram(opener_);
    if (program.empty()) {
        Log::error("could not find " + opener_ + " to open " + lastURL_);
        return false;
    }
    std::string target(url);
    std::vector<char*> argv{program.data(), target.data(), nullptr};
    // Forked twice: the opener belongs to init, and the short-lived middle child is reaped here, so no
    // page opened leaves a zombie behind.
    pid_t child = ::fork();
    if (child < 0) {
        Log::error("could not start " + program + " to open " + target);
        return false;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ::execve(argv[0], argv.data(), environ);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Log::info("open address: " + target);
    return true;
}

std::optional<std::string> Application::resolveDataDir(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(dir).lexically_normal().parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Saves are private: a folder made here is the player's alone. A folder that is already there (a
    // shared one, a link) is the player's choice and keeps its mode.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        Log::warning("data folder " + dir + " cannot be created (" + std::strerror(errno) + "); nothing of this run will be kept");
    else if (!fs::is_directory(dir, ec)) {
        error = "data folder " + dir + " is not a folder; give --data-dir a folder (it is made if it is missing)";
        return std::nullopt;
    }
    return dir;
}

std::string Application::assetsDir() {
    if (!assetsDir_.empty()) return assetsDir_;
    namespace fs = std::filesystem;
    // A binary of this build tree plays the source tree's data, so edits show without installing; an
    // installed one (bin/ or games/) finds share/games/brakestorm/ under the same prefix, whatever the
    // working folder; it is a folder of its own, apart from any the game writes.
    std::error_code ec;
    fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    fs::path installed = exeDir.parent_path() / "share" / "games" / "brakestorm";
#ifdef BRAKESTORM_SOURCE_DIR
    fs::path source = fs::path(BRAKESTORM_SOURCE_DIR) / "assets";
    bool inBuildTree = !ec && fs::equivalent(exeDir, BRAKESTORM_BUILD_DIR, ec);
#else
    // A distribution's build knows no source tree: it plays its installed data only.
    fs::path source = installed;
    bool inBuildTree = false;
#endif
    if (inBuildTree && fs::exists(source / "config"))
        assetsDir_ = source.string();
    else if (fs::exists(installed / "config"))
        assetsDir_ = installed.string();
    else if (fs::exists(source / "config"))
        assetsDir_ = source.string();
    if (assetsDir_.empty()) {
        Log::error("game data not found in " + installed.string() + " or " + source.string());
        return assetsDir_ = installed.string();
    }
    Log::info("game data: " + assetsDir_);
    return assetsDir_;
}

const std::string& Application::runId() {
    static const std::string id = [] {
        std::random_device device;
        std::mt19937_64 bits((uint64_t(device()) << 32) ^ device());
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
        return std::string(text);
    }();
    return id;
}

void Application::notifyFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (auto* s = SceneManager::activeScene()) s->runFocus(focused);
    SceneManager::persistentScene().runFocus(focused);
}

void Application::notifyPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (auto* s = SceneManager::activeScene()) s->runPause(paused);
    SceneManager::persistentScene().runPause(paused);
}

void Application::reset() {
    focused_ = true;
    quitRequested_ = false;
    lastURL_.clear();
    lastOpenedAt_ = {};
    opener_ = "xdg-open";
    paused_ = false;
}

} // namespace engine
