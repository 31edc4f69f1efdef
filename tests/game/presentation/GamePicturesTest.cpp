#include "game/presentation/GamePictures.hpp"

#include "engine/render/TextureLibrary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Picture;
using engine::TextureLibrary;

const uint8_t* pixel(const Picture& p, int x, int y) { return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4]; }

// What the scenes ask the library for by name: there, at the size they were drawn for, tiling where
// the stands repeat them, and with something on them.
TEST(GamePictures, EachIsInTheLibraryAtItsSizeAndNotBlank) {
    game::GamePictures::addToLibrary();
    struct Case {
        std::string name;
        int width, height;
        bool tiles;
    };
    const Case cases[] = {
        {"crowd0", 128, 128, true},     {"crowd3", 128, 128, true},     {"radar_bg", 256, 256, false},
        {"radar_compass", 128, 128, false}, {"radar_sweep", 256, 256, false}, {"radar_enemy", 16, 16, false},
        {"radar_player", 16, 16, false}, {"coin", 64, 64, false},       {"star", 64, 64, false},
        {"truck_icon", 128, 64, false}, {"driver_icon", 64, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture* p = TextureLibrary::find(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        ASSERT_EQ(p->rgba.size(), size_t(c.width) * size_t(c.height) * 4);
        EXPECT_EQ(p->tiles, c.tiles);
        int maxAlpha = 0;
        for (size_t i = 3; i < p->rgba.size(); i += 4) maxAlpha = std::max(maxAlpha, int(p->rgba[i]));
        EXPECT_GT(maxAlpha, 100) << "blank";
    }
}

// Interface sprites are white shapes the widget tints; the coin is gold of its own, and the crowd's
// frames differ (the heads bob).
TEST(GamePictures, SpritesAreWhiteTheCoinIsGoldAndTheCrowdMoves) {
    game::GamePictures::addToLibrary();
    const uint8_t* star = pixel(*TextureLibrary::find("star"), 32, 34);
    EXPECT_EQ(star[0], 255);
    EXPECT_EQ(star[1], 255);
    EXPECT_EQ(star[2], 255);
    EXPECT_EQ(star[3], 255);
    const uint8_t* rim = pixel(*TextureLibrary::find("coin"), 32, 4);
    EXPECT_GT(rim[0], rim[2] + 100) << "a gold rim: red well over blue";
    EXPECT_EQ(rim[3], 255);
    EXPECT_NE(TextureLibrary::find("crowd0")->rgba, TextureLibrary::find("crowd1")->rgba);
}

} // namespace
