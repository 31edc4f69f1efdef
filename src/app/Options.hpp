#pragma once
#include <optional>
#include <string>
#include <vector>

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
    // --autoplay SEATS: the seats of a two-player match the bot drives (1, 2); none for the campaign bot.
    std::vector<int> autoplaySeats;
    std::string botSkill = "expert"; // a BotSkill name
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool windowGiven = false; // --window was on the command line: it wins over the saved window size
    std::string screenshot;
    double quitAfter = 0.0;   // seconds; 0 = run until closed
    bool logSounds = false;
    bool tracePrefs = false;  // print every committed saved write to stdout (crash-safety test)
    double monkey = 0.0;      // seconds of soak play; 0 = off
    bool verbose = false;     // every log line on the terminal, not only warnings and errors
    bool checkTranslations = false; // a script fails on a text it shows with no entry in a shipped catalogue

    static constexpr const char* kSummary = "Brakestorm: big-wheeled truck demolition";
    // "Brakestorm 1.0.0": what --version prints.
    static std::string versionText();

    // One command-line option as --help lists it: "--script" (or "-h,--help"), its value ("FILE", empty
    // for a flag) and what it does.
    struct Entry {
        std::string names;
        std::string value;
        std::string description;
    };
    static std::vector<Entry> entries();

    // A name and what it means, for the sections after the options in --help and the man page.
    struct Note {
        std::string name;
        std::string text;
    };
    static std::vector<Note> exitStatuses();
    static std::vector<Note> environment();
    static std::vector<Note> folders();
    // The scenes --scene opens, in build order.
    static std::vector<std::string> sceneNames();
    // What --help prints after the options: scenes, folders, environment, exit status.
    static std::string helpFooter();

    // Parses argv; on a bad command line returns nothing and fills `message` (exit code 2).
    // `exitNow` is set for --help and --version (message holds the text to print; exit code 0).
    static std::optional<Options> parse(int argc, char** argv, std::string& message, bool& exitNow);
};

} // namespace app
