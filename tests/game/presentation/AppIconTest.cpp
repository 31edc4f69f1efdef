#include "game/presentation/AppIcon.hpp"

#include <gtest/gtest.h>

namespace {

int alphaAt(const engine::Picture& p, int x, int y) { return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3]; }

// The desktop shows the icon on any background: a rounded tile, clear corners, nothing cut at the edge.
TEST(AppIcon, EachSizeIsARoundedOpaqueTileWithClearCorners) {
    for (int size : {64, 128, 256}) {
        auto icon = game::AppIcon::paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgba.size(), size_t(size) * size_t(size) * 4);
        int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(alphaAt(icon, x, y), 0) << size << " px corner " << x << "," << y;
        EXPECT_EQ(alphaAt(icon, size / 2, size / 2), 255) << size;
        EXPECT_EQ(alphaAt(icon, size / 2, size / 10), 255) << size;
    }
}

} // namespace
