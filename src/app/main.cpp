#include "app/Autoplay.hpp"
#include "app/Monkey.hpp"
#include "app/Options.hpp"
#include "app/ScriptRunner.hpp"
#include "app/SeatBot.hpp"
#include "app/TranslationWatch.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/DataFolders.hpp"
#include "engine/platform/FramePacer.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Version.hpp"
#include "engine/platform/QuitSignals.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/web/WebRequest.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/presentation/AppIcon.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/services/ServicesSettings.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "sdk/ads/AdsProfile.hpp"

#ifdef BRAKESTORM_HAVE_DESKTOP
#include "engine/backend/desktop/DesktopBackend.hpp"
#endif

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<engine::Backend> makeBackend(app::Options& o) {
#ifdef BRAKESTORM_HAVE_DESKTOP
    bool display = haveDisplay();
    if (!o.headless && (display || !o.screenshot.empty() || !o.script.empty())) {
        engine::DesktopOptions d;
        d.width = o.windowWidth;
        d.height = o.windowHeight;
        d.fullscreen = o.fullscreen;
        d.offscreen = !display;
        // The menus' icon, painted at the size window lists show.
        d.icon = game::AppIcon::paint(64);
        // Played in real time on a display: the picture may trade pixels for its frame rate.
        d.adaptiveScale = display && o.script.empty();
        if (auto b = engine::createDesktopBackend(d); b && b->init()) return b;
        engine::logError("could not open a window; running headless");
    }
#endif
    if (!o.headless && o.script.empty()) {
        std::cerr << "No window available: running headless with the autoplay bot (--headless --autoplay).\n";
        o.autoplay = true;
        if (o.quitAfter <= 0.0) o.quitAfter = 120.0;
    }
    o.headless = true;
    return std::make_unique<engine::HeadlessBackend>();
}

// Success is reported through ok, because an empty script also returns an empty string. The name -
// reads standard input until it ends.
std::string readScript(const std::string& file, bool& ok) {
    std::stringstream buf;
    ok = true;
    if (file == "-") {
        buf << std::cin.rdbuf();
    } else {
        std::ifstream in(file);
        if (!in) {
            ok = false;
            return {};
        }
        buf << in.rdbuf();
    }
    return buf.str();
}

// The crash-safety test's hook: BRAKESTORM_KILL_AT_WRITE_BOUNDARY=N ends the game with SIGKILL at the
// Nth boundary of its saved writes, as a power cut there would; with --trace-prefs every boundary is
// printed, so the test knows how many an action has.
void installWriteBoundaryHook(bool trace) {
    const char* at = std::getenv("BRAKESTORM_KILL_AT_WRITE_BOUNDARY");
    const long killAt = at ? std::strtol(at, nullptr, 10) : 0;
    if (!trace && killAt <= 0) return;
    engine::Prefs::setWriteBoundaryObserver([trace, killAt](long boundary) {
        if (trace) {
            std::fprintf(stdout, "prefs-boundary %ld\n", boundary);
            std::fflush(stdout);
        }
        if (boundary == killAt) ::kill(::getpid(), SIGKILL);
    });
}

// Xlib ends the process with exit(1) from inside a frame when the display goes away (the session ends,
// the X server dies): the static owners of the scenes would then be torn down under the frame still
// running, and the game crashed with a double free. Registered once the scenes exist, so it runs before
// their destructors: the game leaves at once instead, every saved write already committed or in the
// store's journal.
std::atomic<bool> framesRunning{false};
void leaveDuringFrames() {
    if (!framesRunning.load()) return;
    engine::logError("the game was ended during play (the display went away?); leaving at once");
    engine::Log::closeFile();
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    std::string message;
    bool exitNow = false;
    auto parsed = app::Options::parse(argc, argv, message, exitNow);
    if (!parsed) {
        (exitNow ? std::cout : std::cerr) << message << "\n";
        return exitNow ? 0 : 2;
    }
    app::Options o = *parsed;

    // A script is read and checked before anything starts, so a bad one exits 2 at once.
    app::ScriptRunner::ParseResult script;
    if (!o.script.empty()) {
        bool ok = false;
        std::string text = readScript(o.script, ok);
        if (!ok) {
            std::cerr << "cannot read script " << o.script << "\n";
            return 2;
        }
        script = app::ScriptRunner::parse(text);
        if (!script.ok()) {
            std::cerr << script.error << "\n";
            return 2;
        }
        // Without --headless a script plays in the window; with no display it still draws offscreen when
        // it takes screenshots.
        bool takesPictures = !o.screenshot.empty();
        for (auto& c : script.commands) takesPictures = takesPictures || c.name == "screenshot";
        if (!haveDisplay() && !takesPictures) o.headless = true;
    }

    engine::Log::setVerbose(o.verbose);
    std::string folderError, folderNotice;
    auto resolved = engine::DataFolders::resolve(o.dataDir, folderError, folderNotice, std::getenv);
    if (!resolved) {
        std::cerr << folderError << "\n";
        return 2;
    }
    const engine::DataFolders& folders = *resolved;
    // A second copy on the same folders would race the first for every saved write and for the log:
    // it leaves at once, before it reads or writes anything there. Every folder the game writes is
    // locked, the save folder first.
    const std::vector<std::string> lockedDirs = folders.distinct();
    std::vector<std::unique_ptr<engine::DataFolderLock>> folderLocks;
    for (const std::string& dir : lockedDirs) {
        auto& folderLock = *folderLocks.emplace_back(std::make_unique<engine::DataFolderLock>(dir));
        if (folderLock.state() == engine::DataFolderLock::State::Taken) {
            std::cerr << "Brakestorm is already running with the data folder " << dir
                      << (folderLock.holder() > 0 ? " (process " + std::to_string(folderLock.holder()) + ")" : std::string())
                      << ". Close that copy first, or start this one with another --data-dir.\n";
            return 3;
        }
        // Without a lock nothing would notice a second copy racing this one for every saved write: such a
        // folder is not played on.
        if (folderLock.state() == engine::DataFolderLock::State::Refused) {
            std::cerr << "Brakestorm cannot make sure it is the only copy using the data folder " << dir << ": "
                      << folderLock.path() << " cannot be used (" << folderLock.problem()
                      << "), and neither the folder itself nor a lock in XDG_RUNTIME_DIR can be locked. Remove "
                      << folderLock.path() << " (with sudo if another user left it) or start with another --data-dir.\n";
            return 3;
        }
    }
    engine::QuitSignals::install();
    // A file size limit is a full disk to the save: its writes fail and are kept, rather than the
    // signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    engine::Application::setFolders(folders);
    const auto adopted = folders.adoptEarlierLayout();
    if (!folders.state.empty())
        engine::Log::openFile(folders.state + "/brakestorm.log",
                              "---- Brakestorm " + std::string(engine::kGameVersion) + " started, run " +
                                  engine::Application::runId() + ", process " + std::to_string(::getpid()));
    if (!folderNotice.empty()) engine::logWarning(folderNotice);
    for (const auto& line : adopted) engine::log("earlier layout: " + line);
    for (size_t i = 0; i < folderLocks.size(); ++i)
        if (const auto& folderLock = *folderLocks[i]; !folderLock.standIn().empty())
            engine::logWarning("data folder " + lockedDirs[i] + ": " + folderLock.path() + " cannot be used (" + folderLock.problem() +
                               "); " + folderLock.standIn() + " is locked in its place. Remove the file (with sudo if another user left it) to end this warning");
    engine::Prefs::open(folders.data);
    if (o.tracePrefs)
        engine::Prefs::setCommitObserver([](std::string_view key, std::string_view value, bool committed) {
            std::fprintf(stdout, "prefs-%s %.*s=%.*s\n", committed ? "commit" : "write", int(key.size()), key.data(),
                         int(value.size()), value.data());
            std::fflush(stdout);
        });
    installWriteBoundaryHook(o.tracePrefs);
    engine::Random::seed(o.seed);
    engine::Application::setSeed(o.seed);
    game::ServicesSettings::setChosenPath(o.config);
    sdk::ads::AdsProfile::setChosenPath(o.adsProfile);
    engine::AudioSystem::setLogPlays(o.logSounds);

    auto backend = makeBackend(o);
    engine::Application::setHeadless(o.headless);
    engine::Application::setDesktopAvailable(!o.headless && haveDisplay());
    engine::Runtime::setBackend(backend.get());
    game::DesktopSettings::applySaved(o.windowGiven || o.fullscreen);

    game::registerGameScenes();
    if (!o.scene.empty()) {
        if (!engine::SceneManager::hasScene(o.scene)) {
            std::cerr << "--scene: no scene named '" << o.scene << "'\n";
            return 2;
        }
        engine::SceneManager::loadScene(o.scene);
    } else {
        engine::SceneManager::loadScene(0);
    }
    // The first scene is built at the end of the first frame, so a script's settings before its first
    // wait are in place when the game starts.

    std::unique_ptr<app::Autoplay> bot;
    std::unique_ptr<app::SeatBot> seatBot;
    // The option's values are the skills' names, checked when it was read.
    if (o.autoplay && o.autoplaySeats.empty()) bot = std::make_unique<app::Autoplay>(o.seed, *app::BotSkill::named(o.botSkill));
    if (!o.autoplaySeats.empty())
        seatBot = std::make_unique<app::SeatBot>(o.autoplaySeats, *app::BotSkill::named(o.botSkill), o.script.empty());

    constexpr float kHeadlessStep = 1.0f / 60.0f;
    int exitCode = 0;
    std::atexit(leaveDuringFrames);
    framesRunning = true;
    auto frame = [&](float dt) {
        if (!backend->pollEvents()) engine::Application::quit();
        if (bot) bot->beforeFrame();
        if (seatBot) seatBot->beforeFrame();
        engine::Runtime::step(dt);
    };

    if (o.monkey > 0.0) {
        o.headless = true;
        app::Monkey monkey(o.seed, o.monkey);
        while (!monkey.finished() && !engine::Application::quitRequested()) {
            monkey.beforeFrame();
            frame(kHeadlessStep);
            monkey.afterFrame();
        }
        std::cout << monkey.summary() << std::flush;
        exitCode = monkey.violations().empty() ? 0 : 1;
    } else if (!o.script.empty()) {
        app::TranslationWatch watch;
        if (o.checkTranslations) {
            std::string error;
            if (!watch.open(error)) {
                std::cerr << "--check-translations: " << error << "\n";
                return 2;
            }
        }
        app::ScriptRunner runner([&] {
                                     frame(kHeadlessStep);
                                     if (o.checkTranslations) watch.look();
                                 },
                                 [&](const std::string& f) { return backend->screenshot(f); });
        runner.setDamageHandler([](engine::GameObject& o, float amount) {
            for (auto* h : o.getComponents<game::HealthScript>()) h->Damage(amount);
        });
        exitCode = runner.run(script.commands);
        if (exitCode != 0) std::cerr << runner.error() << "\n";
        if (o.checkTranslations) {
            engine::Log::info("translations: " + std::to_string(watch.seen()) + " texts shown");
            std::string gaps = watch.untranslated();
            if (!gaps.empty()) {
                std::cerr << gaps << "\n";
                exitCode = exitCode ? exitCode : 1;
            }
        }
    } else {
        double elapsed = 0.0;
        auto last = std::chrono::steady_clock::now();
        engine::FramePacer pacer;
        // Headless, the date the game sees moves with the game's own clock from the second it started,
        // so what hangs on elapsed real time (the advert interval, the app-open advert's age) happens at
        // the same frame however fast the machine runs.
        if (o.headless) engine::Clock::freezeAt(engine::Clock::unixSeconds());
        while (!engine::Application::quitRequested()) {
            float dt = kHeadlessStep;
            if (o.headless) {
                engine::Clock::advance(dt);
            } else {
                auto now = std::chrono::steady_clock::now();
                dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
                last = now;
                if (dt <= 0.0f) dt = 1e-4f;
            }
            frame(dt);
            // A window holds itself to the frame cap (or to vsync's stand-in where that fails).
            if (!o.headless) pacer.wait(engine::Screen::frameLimit());
            elapsed += dt;
            if (o.quitAfter > 0.0 && elapsed >= o.quitAfter) break;
        }
        if (bot) std::cout << bot->summary() << std::flush;
        if (seatBot) std::cout << seatBot->summary() << std::flush;
    }
    if (!o.screenshot.empty() && !backend->screenshot(o.screenshot)) {
        std::cerr << "screenshot " << o.screenshot << " not taken: this run draws nothing\n";
        exitCode = exitCode ? exitCode : 1;
    }
    framesRunning = false;
    // Unfinished downloads must not hold up quitting.
    engine::WebRequest::shutdown();
    engine::SceneManager::reset();
    backend->shutdown();
    engine::Prefs::close();
    engine::Log::closeFile();
    return exitCode;
}
