#include "engine/Runtime.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/platform/MoviePlayer.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Gui.hpp"
#include "engine/ui/UiEvents.hpp"

#include <map>

namespace engine {
namespace {
Backend* currentBackend = nullptr;
// Ordered by token, and tokens only grow, so hooks run in the order they were added.
std::map<int, std::function<void(float)>>& hooks() {
    static std::map<int, std::function<void(float)>> h;
    return h;
}
int nextHook = 1;
int unloadToken = 0;
constexpr int kMaxFixedStepsPerFrame = 8;
float fixedAccumulator = 0.0f;

void forScenes(const std::function<void(Scene&)>& fn) {
    // The kept-across-loads objects run first, like the services that start the game.
    fn(SceneManager::persistentScene());
    if (auto* s = SceneManager::activeScene()) fn(*s);
}
} // namespace

void Runtime::setBackend(Backend* backend) { currentBackend = backend; }
Backend* Runtime::backend() { return currentBackend; }
bool Runtime::drawsFrames() { return !currentBackend || !currentBackend->headless(); }

int Runtime::addFrameHook(std::function<void(float)> hook) {
    int t = nextHook++;
    hooks()[t] = std::move(hook);
    return t;
}
void Runtime::removeFrameHook(int token) { hooks().erase(token); }

void Runtime::step(float realDelta) {
    if (unloadToken == 0)
        unloadToken = SceneManager::addSceneUnloading([](Scene&) { UiEvents::reset(); });
    Time::beginFrame(realDelta);
    MainThread::drain();
    // Saved values the file refused (a full disk, another program's lock) go in once it takes them;
    // tried first, so this frame shows how it went.
    if (Prefs::writesPending()) Prefs::retryPending();
    MoviePlayer::tick(realDelta);
    UiEvents::process();

    forScenes([](Scene& s) { s.runStart(); });

    fixedAccumulator += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator >= Time::fixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator -= Time::fixedDeltaTime();
        ++steps;
        Time::setInFixedStep(true);
        float dt = Time::fixedDeltaTime();
        forScenes([dt](Scene& s) { s.runFixedUpdate(dt); });
        Time::setInFixedStep(false);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0.0f;

    forScenes([](Scene& s) { s.runUpdate(); });
    forScenes([](Scene& s) { s.runRoutines(false); });
    forScenes([](Scene& s) { s.runLateUpdate(); });
    // The immediate-mode pass only feeds a window, so it is skipped where nothing is drawn.
    if (drawsFrames()) forScenes([](Scene& s) { s.runGUI(gui::beginPass); });
    for (auto& [_, h] : std::map<int, std::function<void(float)>>(hooks())) h(realDelta);
    forScenes([](Scene& s) { s.runRoutines(true); });
    AudioSystem::tick(realDelta);
    forScenes([](Scene& s) { s.flushDestroyed(); });
    Resources::runRequestedUnload();

    SceneManager::tickAsync(realDelta);
    SceneManager::applyPending();
    if (currentBackend) currentBackend->present();
    Input::endFrame();
}

void Runtime::reset() {
    SceneManager::reset(false);
    unloadToken = 0;
    hooks().clear();
    fixedAccumulator = 0.0f;
    Time::reset();
    Clock::reset();
    Input::reset();
    MainThread::clear();
    MoviePlayer::reset();
    QualitySettings::reset();
    AudioSystem::reset();
    UiEvents::reset();
    EventSink::clear();
    Application::reset();
    // The random sequence starts again as at the first run, so a test plays the same whatever ran before.
    Random::seed(1);
    Log::clearCapture();
    StaticReset::resetAll();
}

} // namespace engine
