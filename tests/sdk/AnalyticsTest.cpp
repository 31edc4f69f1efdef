/*
 * Logs events into a temporary data directory and reads the files back as JSON, one object a line.
 * The fixture points the engine at that directory before anything is logged and takes it away
 * afterwards. One test checks the fields of each line, the other the turn from a full file to the
 * next.
 */
#include "engine/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Version.hpp"
#include "sdk/analytics/Analytics.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using sdk::analytics::Analytics;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("brakestorm-analytics-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::setDataDir(dir.string());
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Application::setDataDir("");
        std::filesystem::remove_all(dir);
    }
    static std::vector<nlohmann::json> lines(const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        // A broken line makes parse throw and so fails the test; a file that cannot be opened
        // gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EachLineCarriesTheRunItsPlaceTheVersionAndTheLogger) {
    Analytics::LogEvent("QxAnalytics", "PlayBTN");
    Analytics::LogEvent("CSKestrel", "Level", "number", "7");
    auto got = lines(Analytics::eventsPath());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["name"], "PlayBTN");
    EXPECT_EQ(got[0]["logger"], "QxAnalytics");
    EXPECT_EQ(got[1]["logger"], "CSKestrel");
    EXPECT_EQ(got[1]["parameters"]["number"], "7");
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["seq"], i + 1);
        EXPECT_EQ(got[i]["version"], engine::kGameVersion);
        EXPECT_EQ(got[i]["run"], Analytics::runId());
    }
    EXPECT_EQ(Analytics::runId().size(), 16u);
}

TEST_F(AnalyticsTest, TheFileRotatesAtItsCapKeepingTwoFiles) {
    // The cap is small enough that twelve events turn the file more than once: the two files left
    // must hold fewer than twelve lines between them.
    Analytics::setRotateBytes(600);
    for (int i = 0; i < 12; ++i) Analytics::LogEvent("QxAnalytics", "Event" + std::to_string(i));
    auto current = lines(Analytics::eventsPath());
    auto previous = lines(Analytics::previousEventsPath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_LE(std::filesystem::file_size(Analytics::eventsPath()), 600u);
    EXPECT_LE(std::filesystem::file_size(Analytics::previousEventsPath()), 600u);
    EXPECT_EQ(current.back()["name"], "Event11");
    EXPECT_EQ(current.front()["seq"].get<int>(), previous.back()["seq"].get<int>() + 1) << "nothing lost at the turn";
    EXPECT_LT(previous.size() + current.size(), 12u) << "older files are not kept";
    int files = 0;
    // The comparison adds 1 for a .jsonl file and 0 for other entries.
    for (auto& e : std::filesystem::directory_iterator(dir)) files += e.path().extension() == ".jsonl";
    EXPECT_EQ(files, 2);
}

} // namespace
