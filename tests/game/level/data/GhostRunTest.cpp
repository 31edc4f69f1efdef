#include "game/level/data/GhostRun.hpp"

#include "engine/platform/Application.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game {
namespace {

constexpr float kStep = 0.02f;

GhostRun sample(int course, size_t steps) {
    GhostRun run;
    run.course = course;
    run.stepSeconds = kStep;
    for (size_t i = 0; i < steps; ++i) {
        GhostRun::Step s;
        s.gas = 1.0f / float(i + 1);
        s.brake = i % 7 == 0 ? 0.3f : 0.0f;
        s.steer = std::sin(float(i)) * 0.999f;
        s.handbrake = i == 3 ? 1.0f : 0.0f;
        s.reverse = i == 5;
        s.flipped = i == 6;
        s.position = {0.1f * float(i), 0.6f + 1e-7f * float(i), 7.0f + float(i) / 3.0f};
        s.rotation = glm::normalize(glm::quat(1.0f, 0.0f, 0.01f * float(i), 0.0f));
        run.steps.push_back(s);
    }
    run.finishPosition = {1.0f, 2.0f, 300.0f};
    return run;
}

TEST(GhostRun, AnEncodedRunReadsBackToTheBit) {
    const GhostRun run = sample(4, 50);
    const std::string bytes = run.encode();
    EXPECT_EQ(bytes.size(), GhostRun::kHeaderBytes + 50 * GhostRun::kStepBytes + GhostRun::kPoseBytes);
    std::string error;
    auto back = GhostRun::decode(bytes, 4, kStep, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->encode(), bytes);
    ASSERT_EQ(back->steps.size(), 50u);
    EXPECT_EQ(std::bit_cast<uint32_t>(back->steps[9].steer), std::bit_cast<uint32_t>(run.steps[9].steer));
    EXPECT_EQ(back->steps[9].position, run.steps[9].position);
    EXPECT_TRUE(back->steps[5].reverse && back->steps[6].flipped && !back->steps[7].flipped);
    EXPECT_FLOAT_EQ(back->seconds(), 1.0f);
}

// A damaged, foreign or hostile file is refused with what is wrong with it.
TEST(GhostRun, ABadFileIsRefusedSayingWhy) {
    const std::string good = sample(4, 10).encode();
    auto patched = [&](size_t at, const void* with, size_t n) {
        std::string s = good;
        std::memcpy(s.data() + at, with, n);
        return s;
    };
    const uint32_t two = 2, zero = 0, huge = 1u << 30;
    const float nan = std::nanf(""), fast = 2.5f, tooSteep = 0.05f;
    const uint8_t three = 3;
    const size_t step0 = GhostRun::kHeaderBytes;
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a ghost file"},
        {"BSGX" + good.substr(4), "not a ghost file"},
        {patched(4, &two, 4), "version 2"},
        {patched(8, &two, 4), "a ghost of course 2, not 4"},
        {patched(12, &zero, 4), "0 steps"},
        {patched(12, &huge, 4), "steps, not 1 to"},
        {good.substr(0, good.size() - 1), "bytes where 10 steps take"},
        {good + "x", "bytes where 10 steps take"},
        {patched(16, &tooSteep, 4), "recorded at steps of 0.05 s"},
        {patched(step0, &nan, 4), "gas nan is out of range"},
        {patched(step0 + 8, &fast, 4), "steering 2.5 is out of range"},
        {patched(step0 + 16, &three, 1), "the gear 3 is neither 0 nor 1"},
        {patched(step0 + 30, &fast, 4), "a rotation 2.5 is out of range"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        auto run = GhostRun::decode(bytes, 4, kStep, error);
        EXPECT_FALSE(run) << message;
        EXPECT_NE(error.find(message), std::string::npos) << "said: " << error;
    }
    std::string s = good;
    const float half = 0.5f;
    std::memcpy(s.data() + step0 + 30, &half, 4); // w of a quaternion no longer of unit length
    std::string error;
    EXPECT_FALSE(GhostRun::decode(s, 4, kStep, error));
    EXPECT_NE(error.find("not a unit quaternion"), std::string::npos) << error;
}

// In the data folder: a ghost saved is loaded; a damaged one is refused naming the file; none is no
// ghost and no complaint.
TEST(GhostRun, TheDataFoldersGhostIsLoadedOrRefusedNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("ghost-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string before = engine::Application::dataDir();
    engine::Application::setDataDir(dir.string());
    std::string error;
    EXPECT_FALSE(GhostRun::load(7, kStep, error));
    EXPECT_EQ(error, "");
    ASSERT_TRUE(sample(7, 20).save(error)) << error;
    auto loaded = GhostRun::load(7, kStep, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->steps.size(), 20u);
    {
        std::ofstream f(GhostRun::pathOf(7), std::ios::binary | std::ios::trunc);
        f << "BSGR garbage";
    }
    EXPECT_FALSE(GhostRun::load(7, kStep, error));
    EXPECT_NE(error.find("course07.ghost"), std::string::npos) << error;
    engine::Application::setDataDir(before);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace game
