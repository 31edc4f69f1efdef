#include "EngineFixture.hpp"

#include "engine/platform/Application.hpp"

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
        {"HTTP://example.org/a b", true},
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

} // namespace
