#include "engine/platform/Application.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace engine {

namespace {
bool isWebAddress(std::string_view url) {
    auto lower = std::string(url.substr(0, 8));
    for (auto& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
} // namespace

bool Application::openURL(std::string_view url) {
    if (!isWebAddress(url)) {
        Log::error("refused to open a non-web address");
        return false;
    }
    lastURL_ = std::string(url);
    if (!desktop_) {
        Log::info("open address: " + lastURL_ + " (no desktop to open it)");
        return false;
    }
    std::string target(url);
    std::vector<char*> argv{const_cast<char*>("xdg-open"), target.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::error("could not start xdg-open to open " + target);
        return false;
    }
    // Reap it without blocking the frame loop.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    Log::info("open address: " + target);
    return true;
}

std::string Application::resolveDataDir(const std::string& requested) {
    namespace fs = std::filesystem;
    std::string dir = requested;
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = std::string(xdg) + "/brakestorm";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::string(home) + "/.local/share/brakestorm";
        else
            dir = "./brakestorm-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return dir;
}

std::string Application::assetsDir() {
    if (!assetsDir_.empty()) return assetsDir_;
    namespace fs = std::filesystem;
    for (const char* cand : {"assets", "../assets", BRAKESTORM_SOURCE_DIR "/assets"})
        if (fs::exists(fs::path(cand) / "config")) return assetsDir_ = cand;
    return assetsDir_ = BRAKESTORM_SOURCE_DIR "/assets";
}

void Application::notifyFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (auto* s = SceneManager::activeScene()) s->runFocus(focused);
    SceneManager::persistentScene().runFocus(focused);
}

void Application::reset() {
    focused_ = true;
    quitRequested_ = false;
    lastURL_.clear();
}

} // namespace engine
