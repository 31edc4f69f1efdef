#include "app/Options.hpp"

#include <CLI/CLI.hpp>

namespace app {

std::optional<Options> Options::parse(int argc, char** argv, std::string& message, bool& exitNow) {
    Options o;
    exitNow = false;
    CLI::App cli{"Brakestorm: big-wheeled truck demolition"};
    std::string window;
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 60 frames a second)");
    cli.add_option("--script", o.script, "Run a play script (a file, or - for standard input)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, logs, analytics and caches");
    cli.add_option("--config", o.config, "Services settings (default assets/config/services.json)");
    cli.add_option("--ads-profile", o.adsProfile, "Fill, latency and failure profile of the local ad network");
    cli.add_option("--seed", o.seed, "Seed of every random choice");
    cli.add_option("--scene", o.scene, "Open this scene instead of the intro");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--window", window, "Window size WxH (default 1280x720)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame and quit (with --quit-after)");
    cli.add_option("--quit-after", o.quitAfter, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--monkey", o.monkey, "Soak: tap, drive and move the clock at random for N seconds of play")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--trace-prefs", o.tracePrefs, "Print every committed saved-settings write to standard output");
    cli.add_flag("--log-sounds", o.logSounds, "Write every sound that starts to the log");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message = cli.help();
        exitNow = true;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        message = e.what();
        return std::nullopt;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 320 || h < 240 ||
            w > 16384 || h > 16384) {
            message = "--window: expected WxH, at least 320x240, found '" + window + "'";
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    return o;
}

} // namespace app
