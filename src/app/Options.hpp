#pragma once
#include <optional>
#include <string>

namespace app {

// The command line of the game.
struct Options {
    bool headless = false;
    std::string script;       // file or "-" for stdin
    std::string dataDir;
    std::string config;
    std::string adsProfile;
    unsigned long long seed = 1;
    std::string scene;
    bool autoplay = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshot;
    double quitAfter = 0.0;   // seconds; 0 = run until closed
    bool logSounds = false;
    bool tracePrefs = false;  // print every committed saved write to stdout (crash-safety test)
    double monkey = 0.0;      // seconds of soak play; 0 = off

    // Parses argv; on a bad command line returns nothing and fills `message` (exit code 2).
    // `exitNow` is set for --help (message holds the help text; exit code 0).
    static std::optional<Options> parse(int argc, char** argv, std::string& message, bool& exitNow);
};

} // namespace app
