#include "EngineFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

struct App : EngineFixture {};

TEST_F(App, OpensOnlyWebAddressesAndLogsWhenNoDesktopCanOpenThem) {
    engine::Application::setDesktopAvailable(false);
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://store.brakestorm.example/apps/details?id=com.brakestorm.truckwars", true},
        {"HTTP://example.org/a", true},
        {"HTTP://example.org/a b", false},
        {"https:///no-host", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"", false},
    };
    for (const auto& c : cases) {
        engine::Log::clearCapture();
        engine::Application::openURL(c.url);
        EXPECT_EQ(engine::Log::contains("no desktop to open it"), c.accepted) << c.url;
        EXPECT_EQ(engine::Log::contains("refused to open a non-web address"), !c.accepted) << c.url;
    }
}

TEST_F(App, FocusChangesReachActiveComponentsOnce) {
    struct Listener : engine::Component {
        std::vector<bool> seen;
        void onApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* l = scene().createObject("L")->addComponent<Listener>();
    frames(1);
    engine::Application::notifyFocus(false);
    engine::Application::notifyFocus(false);
    engine::Application::notifyFocus(true);
    EXPECT_EQ(l->seen, (std::vector<bool>{false, true}));
}

TEST_F(App, BackgroundChangesAreNotFocusChanges) {
    struct Listener : engine::Component {
        std::vector<std::string> seen;
        void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    };
    auto* l = scene().createObject("L")->addComponent<Listener>();
    frames(1);
    engine::Application::notifyFocus(false);
    engine::Application::notifyPause(true);
    engine::Application::notifyPause(true);
    engine::Application::notifyPause(false);
    engine::Application::notifyFocus(true);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(App, OpenedPagesLeaveNoChildProcessBehind) {
    engine::Application::setDesktopAvailable(true);
    engine::Application::setOpener("true");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::Application::openURL("https://brakestorm.example/privacy"));
    int status = 0;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child is still ours to reap";
    EXPECT_EQ(errno, ECHILD);
    engine::Application::setOpener("no-such-opener-brakestorm");
    EXPECT_FALSE(engine::Application::openURL("https://brakestorm.example/privacy"));
    EXPECT_TRUE(engine::Log::contains("could not find no-such-opener-brakestorm"));
    engine::Application::setDesktopAvailable(false);
}

} // namespace
