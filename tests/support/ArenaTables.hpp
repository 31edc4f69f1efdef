#pragma once
// The shipped arena level tables, each read as the game reads it; a table that fails to load fails the test.
#include "game/level/data/ArenaLevelData.hpp"
#include "game/shell/Constant.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

inline std::vector<ArenaLevelData> allArenaLevels() {
    std::vector<ArenaLevelData> out;
    for (int level = 1; level <= Constant::kArenaLevels; ++level) {
        std::string error;
        auto data = ArenaLevelData::load(ArenaLevelData::pathOf(level), error);
        EXPECT_TRUE(data) << error;
        if (data) out.push_back(*data);
    }
    return out;
}

} // namespace game::testing
