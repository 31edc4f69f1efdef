#include "app/Options.hpp"

#include "app/BotSkill.hpp"
#include "app/SeatBot.hpp"
#include "game/scenes/GameScenes.hpp"

#include "engine/platform/DataFolders.hpp"
#include "engine/platform/Version.hpp"

#include <CLI/CLI.hpp>

namespace app {

namespace {

constexpr double kMaxSeconds = 7 * 24 * 3600;

// Every option once: --help, the man page and the README's option list are all made from this.
// No label of its own: the value name ("S", "N") says enough in --help.
// Seconds of play: a week at most, so the count of frames always fits.
CLI::Validator secondsOfPlay() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = -1.0;
            if (CLI::detail::lexical_cast(text, v) && v >= 0.0 && v <= kMaxSeconds) return {};
            return "expected a number of seconds from 0 to " + std::to_string(int(kMaxSeconds)) + ", found '" + text + "'";
        },
        "");
}

CLI::Validator botSkillName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (BotSkill::named(text)) return {};
            return std::string("expected ") + BotSkill::kNames + ", found '" + text + "'";
        },
        "");
}

CLI::Validator seatList() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty() || SeatBot::parseSeats(text)) return {};
            return "expected 1, 2 or 1,2, found '" + text + "'";
        },
        "");
}

void declare(CLI::App& cli, Options& o, std::string& window, std::string& seats) {
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 60 frames a second)");
    cli.add_option("--script", o.script, "Run a play script (a file, or - for standard input)")->type_name("FILE|-");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, logs, analytics and caches")->type_name("DIR");
    cli.add_option("--config", o.config, "Services settings (default config/services.json in the game's data folder)")
        ->type_name("FILE");
    cli.add_option("--ads-profile", o.adsProfile, "Fill, latency and failure profile of the local ad network")
        ->type_name("FILE");
    cli.add_option("--seed", o.seed, "Seed of every random choice")->type_name("N");
    cli.add_option("--scene", o.scene, "Open this scene instead of the intro (SCENES below)")->type_name("NAME");
    auto* autoplay = cli.add_option("--autoplay", seats,
                                    "Let the bot play the campaign; given SEATS (1, 2 or 1,2; it may be left out), the seats of a two-player match it "
                                    "drives (given both, it plays a versus match and a co-op level from the menu, then quits)")
                         ->expected(0, 1)
                         ->check(seatList())
                         ->type_name("SEATS");
    cli.add_option("--bot-skill", o.botSkill, "How well the bot plays (default expert; idle only works the menus)")
        ->check(botSkillName())
        ->needs(autoplay)
        ->type_name(BotSkill::kNames);
    cli.add_option("--window", window, "Window size WxH (default 1280x720)")->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame and quit (with --quit-after)")
        ->type_name("FILE");
    cli.add_option("--quit-after", o.quitAfter, "Quit after this many seconds")
        ->check(secondsOfPlay())
        ->type_name("S");
    cli.add_option("--monkey", o.monkey, "Soak: tap, drive and move the clock at random for N seconds of play")
        ->check(secondsOfPlay())
        ->type_name("N");
    cli.add_flag("--trace-prefs", o.tracePrefs, "Print every saved-settings write, its commit and each boundary of a commit to standard output");
    cli.add_flag("--log-sounds", o.logSounds, "Write every sound that starts to the log");
    cli.add_flag("--check-translations", o.checkTranslations,
                 "With --script: fail on a text shown that a shipped translation has no entry for");
    cli.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only warnings and errors");
    cli.set_version_flag("--version", Options::versionText(), "Print the version and exit");
}

} // namespace

std::string Options::versionText() { return std::string("Brakestorm ") + engine::kGameVersion; }

std::vector<Options::Entry> Options::entries() {
    CLI::App cli{kSummary};
    Options o;
    std::string window, seats;
    declare(cli, o, window, seats);
    std::vector<Entry> out;
    for (const CLI::Option* opt : cli.get_options()) {
        out.push_back({opt->get_name(false, true), opt->get_type_name(), opt->get_description()});
    }
    return out;
}

std::vector<Options::Note> Options::exitStatuses() {
    return {{"0", "The game was closed, or a script or soak ran to its end with every check met."},
            {"1", "A script's check or a soak's invariant failed, the screenshot asked for was not taken, or the game was "
                  "ended during play (the display went away)."},
            {"2", "The command line, a script file, a scene name or the data folder was not usable."},
            {"3", "Another copy is already running on the same data folder, or the folder cannot be locked."}};
}

std::vector<Options::Note> Options::environment() {
    return {{"XDG_DATA_HOME", "Holds the save folder brakestorm/ (default ~/.local/share); ignored unless an absolute path."},
            {"XDG_STATE_HOME", "Holds the log and analytics folder brakestorm/ (default ~/.local/state); ignored unless an absolute path."},
            {"XDG_CACHE_HOME", "Holds the cache folder brakestorm/ (default ~/.cache); ignored unless an absolute path."},
            {"HOME", "The home folder the default folders are under; without it (and the XDG variables) progress is kept "
                     "in memory only."},
            {"XDG_RUNTIME_DIR", "Where the data folder's lock is kept when the folder cannot hold it; the sound server's socket."},
            {"DISPLAY, WAYLAND_DISPLAY", "The display the window opens on; without either the game plays headless."},
            {"SDL_VIDEODRIVER, SDL_AUDIODRIVER", "Choose SDL's window and sound drivers."},
            {"LIBGL_ALWAYS_SOFTWARE", "Draw with the software rasteriser (its own quality preset)."},
            {"LANGUAGE, LC_ALL, LC_MESSAGES, LANG",
             "Choose the language of the window's texts (German or Spanish; English otherwise) until the settings panel's "
             "Language row names one: LANGUAGE's list first, then the first of the others that is set."},
            {"PATH", "Searched for xdg-open, which opens web pages."}};
}

std::vector<Options::Note> Options::folders() {
    std::vector<Note> notes;
    for (const auto& f : engine::DataFolders::described()) notes.push_back({f.place + "/", "Usually " + f.usually + "/: " + f.holds + "."});
    notes.push_back({"--data-dir DIR", "Keeps all three in DIR instead."});
    notes.push_back({"PREFIX/share/games/brakestorm/",
                     "The level tables and settings the game plays with; PREFIX is the folder above the binary's own."});
    return notes;
}

std::vector<std::string> Options::sceneNames() { return {std::begin(game::kSceneNames), std::end(game::kSceneNames)}; }

std::string Options::helpFooter() {
    std::string text = "SCENES:\n ";
    for (const auto& name : sceneNames()) text += " " + name;
    auto section = [&](const char* title, const std::vector<Note>& notes) {
        text += "\n\n";
        text += title;
        text += ":";
        for (const auto& n : notes) text += "\n  " + n.name + "\n      " + n.text;
    };
    section("FILES", folders());
    section("ENVIRONMENT", environment());
    section("EXIT STATUS", exitStatuses());
    return text;
}

std::optional<Options> Options::parse(int argc, char** argv, std::string& message, bool& exitNow) {
    Options o;
    exitNow = false;
    CLI::App cli{kSummary};
    std::string window, seats;
    declare(cli, o, window, seats);
    cli.footer(helpFooter());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message = cli.help();
        exitNow = true;
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        message = e.what();
        exitNow = true;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        message = e.what();
        return std::nullopt;
    }
    if (cli.get_option("--autoplay")->count() > 0) {
        o.autoplay = true;
        if (!seats.empty()) o.autoplaySeats = *SeatBot::parseSeats(seats);
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0;
        int used = 0;
        // The whole text is WxH: "%n" tells where the two numbers ended, so "1280x720x3" is refused.
        if (std::sscanf(window.c_str(), "%5d%c%5d%n", &w, &x, &h, &used) != 3 || size_t(used) != window.size() ||
            (x != 'x' && x != 'X') || w < 320 || h < 240 || w > 16384 || h > 16384) {
            message = "--window: expected WxH, at least 320x240, found '" + window + "'";
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
        o.windowGiven = true;
    }
    return o;
}

} // namespace app
