#include "engine/platform/QuitSignals.hpp"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {
volatile std::sig_atomic_t pending = 0;

void onSignal(int signo) { pending = signo; }
} // namespace

void QuitSignals::install() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first signal, so a second one stops a game that does not get to quit.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signo : {SIGTERM, SIGINT}) sigaction(signo, &action, nullptr);
}

int QuitSignals::received() { return pending; }

} // namespace engine
