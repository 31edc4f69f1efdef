// The files the services layer keeps in the data folder (consent answer, remote settings cache,
// analytics) are never written through a link planted there, and what they read back is bounded.
#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "sdk/ads/ConsentInformation.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/analytics/RemoteConfig.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using sdk::analytics::FetchStatus;
using sdk::analytics::RemoteConfig;

class DataFolderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        dir = fs::temp_directory_path() / ("brakestorm-data-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::setDataDir(dir.string());
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Application::setDataDir("");
        fs::remove_all(dir);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The start-up fetch with the cache as the only source (no address): Cached or Failure.
    static FetchStatus fetchFromCache() {
        std::optional<FetchStatus> status;
        RemoteConfig::FetchAsync(std::chrono::hours(12), [&](FetchStatus s) { status = s; });
        for (int i = 0; i < 10 && !status; ++i) engine::MainThread::drain();
        return status.value_or(FetchStatus::Failure);
    }
    fs::path dir;
};

TEST_F(DataFolderFiles, ALinkPlantedInTheFolderIsNeverWrittenThrough) {
    auto target = write("elsewhere.txt", "precious\n");
    fs::create_symlink(target, dir / "ad-consent.json");
    fs::create_symlink(target, dir / "analytics.jsonl");
    fs::create_symlink(target, dir / "remote-config-cache.json");

    EXPECT_FALSE(sdk::ads::ConsentInformation::storedAnswer()) << "a linked answer is not read";
    sdk::ads::ConsentInformation::recordAnswer(true);
    sdk::analytics::Analytics::LogEvent("QxAnalytics", "PlayBTN");
    EXPECT_EQ(fetchFromCache(), FetchStatus::Failure) << "a linked cache is not read";
    EXPECT_TRUE(engine::Log::contains("remote-config-cache.json is a symbolic link"));
    EXPECT_TRUE(engine::Log::contains("analytics.jsonl is a symbolic link"));

    EXPECT_EQ(contents(target), "precious\n");
    // The consent answer replaces the link with a file of its own; analytics writes nothing this run.
    EXPECT_FALSE(fs::is_symlink(dir / "ad-consent.json"));
    EXPECT_EQ(sdk::ads::ConsentInformation::storedAnswer(), true);
    EXPECT_TRUE(fs::is_symlink(dir / "analytics.jsonl"));
}

// A cache an earlier run (or someone else) left is used only when it is a fresh, shallow document whose
// date the clock can hold; anything else is passed over for a fetch, never a crash.
TEST_F(DataFolderFiles, ARemoteSettingsCacheIsUsedOnlyWhenSoundAndFresh) {
    engine::Clock::freezeAt(1'800'000'000);
    const std::string now = std::to_string(engine::Clock::unixSeconds());
    std::string deep = R"({"fetchedAt": )" + now + R"(, "values": {"SDKEnableLogs": )";
    deep.append(300000, '[').append("1").append(300000, ']').append("}}");
    struct Case {
        const char* what;
        std::string text;
        FetchStatus status;
    };
    const Case cases[] = {
        {"fresh", R"({"fetchedAt": )" + now + R"(, "values": {"SDKEnableLogs": false}})", FetchStatus::Cached},
        {"300,000 levels deep", deep, FetchStatus::Failure},
        {"dated INT64_MIN", R"({"fetchedAt": -9223372036854775808, "values": {"SDKEnableLogs": false}})", FetchStatus::Failure},
        {"dated INT64_MAX", R"({"fetchedAt": 9223372036854775807, "values": {"SDKEnableLogs": false}})", FetchStatus::Failure},
        {"dated past 64 bits", R"({"fetchedAt": 18446744073709551615, "values": {"SDKEnableLogs": false}})", FetchStatus::Failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MainThread::drain();
        write("remote-config-cache.json", c.text);
        EXPECT_EQ(fetchFromCache(), c.status);
    }
    // Only settings (booleans, numbers, texts) come back from a cache, as from a fetch.
    write("remote-config-cache.json", R"({"fetchedAt": )" + now + R"(, "values": {"a": 1, "b": [1], "c": {"d": 2}}})");
    ASSERT_EQ(fetchFromCache(), FetchStatus::Cached);
    std::optional<bool> activated;
    RemoteConfig::ActivateAsync([&](bool a) { activated = a; });
    engine::MainThread::drain();
    EXPECT_EQ(RemoteConfig::GetValue("a").LongValue(), 1);
    EXPECT_EQ(RemoteConfig::GetValue("b").Source(), sdk::analytics::ValueSource::Static);
    engine::Clock::unfreeze();
}

// A long run keeps the last events in memory, not all of them, and still counts every one.
TEST_F(DataFolderFiles, TheInMemoryEventListIsBoundedAndItsCountsExact) {
    engine::EventSink::clear();
    const int sent = int(engine::EventSink::kKeptEvents) * 3 + 7;
    for (int i = 0; i < sent; ++i) engine::EventSink::record(i % 2 ? "Odd" : "Even", "n", std::to_string(i));
    EXPECT_LE(engine::EventSink::events().size(), engine::EventSink::kKeptEvents);
    EXPECT_EQ(engine::EventSink::events().back().parameterValue, std::to_string(sent - 1));
    EXPECT_EQ(engine::EventSink::count("Odd") + engine::EventSink::count("Even"), sent);
    EXPECT_EQ(engine::EventSink::count("Odd"), sent / 2);
    engine::EventSink::clear();
    EXPECT_EQ(engine::EventSink::count("Odd"), 0);
}

} // namespace
