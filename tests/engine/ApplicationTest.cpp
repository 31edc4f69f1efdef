/*
 * Exercises the parts of Application that deal with the system: which addresses openURL accepts
 * and how it launches them, how focus and pause notices reach components, and how resolveDataDir
 * treats new and existing paths. The App tests run on the engine fixture and judge by the captured
 * log, a listener's record or the process's children. The DataFolder tests need no scene and work
 * on real folders under the temp directory. The desktop switch is global state, so the test that
 * turns it on turns it off again at its end.
 */
#include "EngineFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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
    // The scheme may be in capitals, but a host must follow it, and a space or line break refuses
    // an address whose scheme and host are fine.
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
        // The capture is emptied for each row, since a message left by an earlier one would
        // satisfy the search. With the desktop off, an accepted address gets as far as the "no
        // desktop" message and starts nothing, so each row must log exactly one of the two.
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
    // One frame runs before the notices, so the listener is already awake and started.
    frames(1);
    engine::Application::notifyFocus(false);
    // The repeated loss is dropped: three notices leave two entries.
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
    // Pause drops its own repeats separately from focus, so five notices leave four entries in the
    // order they were sent.
    engine::Application::notifyPause(true);
    engine::Application::notifyPause(false);
    engine::Application::notifyFocus(true);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(App, OpenedPagesLeaveNoChildProcessBehind) {
    engine::Application::setDesktopAvailable(true);
    // The "true" command ignores its arguments and exits at once with success, so no browser opens
    // during the test.
    engine::Application::setOpener("true");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::Application::openURL("https://brakestorm.example/privacy"));
    int status = 0;
    errno = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and a pid for one that has ended but
    // was not reaped. Only a process with no children at all gets -1 with ECHILD; errno is cleared
    // beforehand so an old value cannot pass for it.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child is still ours to reap";
    EXPECT_EQ(errno, ECHILD);
    engine::Application::setOpener("no-such-opener-brakestorm");
    EXPECT_FALSE(engine::Application::openURL("https://brakestorm.example/privacy"));
    EXPECT_TRUE(engine::Log::contains("could not find no-such-opener-brakestorm"));
    engine::Application::setDesktopAvailable(false);
}

} // namespace

namespace {

// The process id in the name keeps parallel runs apart, and the removal in SetUp clears what an
// aborted run with the same id may have left.
struct DataFolder : ::testing::Test {
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("data-folder-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The mask drops the file type but keeps the sticky and set-id bits. stat follows links, and a
    // path that does not exist reads as 0.
    static unsigned mode(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    }
};

TEST_F(DataFolder, OnlyAFolderTheGameMakesGetsModeSevenHundredAndAFileIsRefused) {
    namespace fs = std::filesystem;
    ::umask(022);
    // The mode is set by chmod because the umask would strip bits at creation: 01777 has write
    // bits that 022 removes.
    auto made = [&](const char* name, unsigned m) {
        fs::create_directory(root / name);
        ::chmod((root / name).c_str(), m);
        return root / name;
    };
    struct Case {
        const char* what;
        fs::path dir;
        fs::path modeOf; // where the mode is read afterwards
        unsigned before;
        unsigned after;
    };
    fs::path shared = made("shared", 01777), plain = made("plain", 0755), target = made("target", 0751);
    fs::create_directory_symlink(target, root / "link");
    const Case cases[] = {
        {"a new folder and its parents", root / "new" / "deeper" / "brakestorm", root / "new" / "deeper" / "brakestorm", 0, 0700},
        {"an existing shared folder with its sticky bit", shared, shared, 01777, 01777},
        {"an existing plain folder", plain, plain, 0755, 0755},
        {"a link to a folder", root / "link", target, 0751, 0751},
    };
    for (const auto& c : cases) {
        std::string error;
        // The path comes back as it was given; a link is not replaced by its target.
        auto dir = engine::Application::resolveDataDir(c.dir.string(), error);
        ASSERT_TRUE(dir.has_value()) << c.what << ": " << error;
        EXPECT_EQ(*dir, c.dir.string()) << c.what;
        EXPECT_EQ(mode(c.modeOf), c.after) << c.what;
    }
    // The usual mode is 0777 less the umask of 022, which is 0755; only the last folder of the
    // path gets 0700.
    EXPECT_EQ(mode(root / "new"), 0755u) << "parents keep the usual mode";

    { std::ofstream(root / "file") << "not a folder"; }
    ::chmod((root / "file").c_str(), 0644);
    std::string error;
    // A refusal returns no value, names the path in the error and leaves the file's mode as it
    // was.
    EXPECT_FALSE(engine::Application::resolveDataDir((root / "file").string(), error).has_value());
    EXPECT_NE(error.find((root / "file").string() + " is not a folder"), std::string::npos) << error;
    EXPECT_EQ(mode(root / "file"), 0644u);
}

} // namespace
