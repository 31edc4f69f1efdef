#pragma once
#include "engine/core/Clock.hpp"
#include "engine/platform/DataFolders.hpp"
#include "engine/platform/QuitSignals.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Application-level services: open a web address, focus changes, the data folder, quitting.
// One for the program: it is the running program itself.
class Application {
public:
    // Opens an http or https address with the desktop's opener (never through a shell). Anything else
    // (blanks, no host, another scheme) is refused with a log line. Returns whether an opener was started.
    static bool openURL(std::string_view url);
    // When openURL last handed the player a page (the game's clock); the epoch when it never did.
    static Clock::time_point lastOpenedAt() { return lastOpenedAt_; }
    // The program openURL starts ("xdg-open"; tests use another).
    static void setOpener(std::string program) { opener_ = std::move(program); }
    // True when openURL may start a program (a desktop session and not a test run).
    static void setDesktopAvailable(bool available) { desktop_ = available; }
    static bool desktopAvailable() { return desktop_; }
    static const std::string& lastOpenedURL() { return lastURL_; }

    // The folders of this run (DataFolders): saves, the log and analytics, the cache; empty when not kept.
    static const std::string& dataDir() { return folders_.data; }
    static const std::string& stateDir() { return folders_.state; }
    static const std::string& cacheDir() { return folders_.cache; }
    static void setFolders(DataFolders folders) { folders_ = std::move(folders); }
    // One folder for everything, as --data-dir gives.
    static void setDataDir(const std::string& dir) { folders_ = {dir, dir, dir}; }
    // Makes `dir` with its parents when missing. A folder the game creates gets mode 0700; one that is
    // there keeps its mode. Nothing when the name is taken by something that is not a folder (`error`
    // says so).
    static std::optional<std::string> resolveDataDir(const std::string& dir, std::string& error);
    // Folder of the game's data files: the source tree's assets/ for a binary of this build, else
    // share/games/brakestorm/ beside the binary's own folder (an installed game).
    static std::string assetsDir();
    static void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }

    // Tells the runs in one log or events file apart: 16 hex digits drawn once per start of the game.
    static const std::string& runId();

    // --seed, which the services layer reads too.
    static unsigned long long seed() { return seed_; }
    static void setSeed(unsigned long long s) { seed_ = s; }
    // True without a window (tests, scripts, servers).
    static bool headless() { return headless_; }
    static void setHeadless(bool h) { headless_ = h; }

    static bool focused() { return focused_; }
    // Reports a focus change to every active component (called by the backend).
    static void notifyFocus(bool focused);
    // The window was minimised or hidden (true), or brought back from that (false): the desktop's
    // going to and coming back from the background, unlike a focus change.
    static bool paused() { return paused_; }
    static void notifyPause(bool paused);

    static void quit() { quitRequested_ = true; }
    // Asked by the game, the window or a SIGTERM/SIGINT.
    static bool quitRequested() { return quitRequested_ || QuitSignals::received() != 0; }
    static void reset();

private:
    static inline bool desktop_ = false;
    static inline bool focused_ = true;
    static inline bool paused_ = false;
    static inline Clock::time_point lastOpenedAt_{};
    static inline std::string opener_ = "xdg-open";
    static inline bool quitRequested_ = false;
    static inline std::string lastURL_;
    static inline DataFolders folders_;
    static inline std::string assetsDir_;
    static inline unsigned long long seed_ = 1;
    static inline bool headless_ = true;
};

} // namespace engine
