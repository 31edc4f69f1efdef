/*
 * Checks the immediate-mode GUI by reading back the draw commands it records, and the texture
 * library that supplies its pictures. The plain GUI tests call reset and beginPass themselves,
 * because the matrix, the groups and the command list are shared by the whole gui namespace. The
 * scene tests let the runtime call onGUI on two components and look at what one frame leaves
 * behind. The library tests follow a picture from its maker through caching, dropping of its
 * pixels and replacement.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Gui.hpp"
#include "engine/render/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The third coordinate is 1 so that the matrix's translation counts. Turning about a pivot other
// than the origin depends on it.
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Draws a fixed picture each pass, turned about its centre as a radar sweep is.
class Sweep : public Component {
public:
    int passes = 0;
    void onGUI() override {
        ++passes;
        gui::setColor({1, 0, 0, 0.5f});
        // The pivot is the centre of the rectangle drawn below: 100 + 100 / 2 = 150 on both axes.
        gui::rotateAroundPivot(90.0f, {150, 150});
        gui::drawTexture({100, 100, 100, 100}, gui::texture("ring"));
    }
};
} // namespace

TEST(Gui, RotateAroundPivotTurnsClockwiseOnScreen) {
    gui::reset();
    gui::beginPass();
    gui::rotateAroundPivot(90.0f, {100, 100});
    // With y pointing down, a point to the right of the pivot ends up below it.
    glm::vec2 p = apply(gui::matrix(), {110, 100});
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 110.0f, 1e-4f);
    // Turns add to the current matrix, so the opposite turn about the same pivot must bring the
    // point back to where it started.
    gui::rotateAroundPivot(-90.0f, {100, 100});
    glm::vec2 q = apply(gui::matrix(), {110, 100});
    EXPECT_NEAR(q.x, 110.0f, 1e-4f);
    EXPECT_NEAR(q.y, 100.0f, 1e-4f);
}

TEST(Gui, GroupsOffsetAndClipWhatTheyHold) {
    gui::reset();
    gui::beginPass();
    gui::beginGroup({50, 60, 100, 100});
    // Nested groups add their offsets: x is 50 + 10 = 60 and y is 60 + 10 = 70. The 64-wide
    // picture keeps its own rectangle and is cut by the inner group's clip width of 20.
    gui::beginGroup({10, 10, 20, 20});
    gui::drawTexture({0, 0, 64, 64}, gui::texture("circle"));
    gui::endGroup();
    gui::endGroup();
    // Drawn after both groups have ended, so the origin is back at 0 and the clip is the full 1280
    // width again.
    gui::drawTexture({0, 0, 8, 8}, gui::texture("circle"));
    gui::drawTexture({0, 0, 8, 8}, gui::texture("no-such-picture-name"));
    auto& cmds = gui::commands();
    ASSERT_EQ(cmds.size(), 3u) << "an unknown picture still records (drawn as a flat tint)";
    EXPECT_FLOAT_EQ(cmds[0].rect.x, 60.0f);
    EXPECT_FLOAT_EQ(cmds[0].rect.y, 70.0f);
    EXPECT_FLOAT_EQ(cmds[0].clip.width, 20.0f);
    EXPECT_FLOAT_EQ(cmds[1].rect.x, 0.0f);
    EXPECT_FLOAT_EQ(cmds[1].clip.width, 1280.0f);
}

TEST(Gui, TexturesReportTheirPictureSize) {
    auto t = gui::texture("white");
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 4);
    auto missing = gui::texture("nothing-by-this-name");
    EXPECT_EQ(missing.width, 0);
}

using GuiPass = RenderFixture;

TEST_F(GuiPass, EachPassStartsUntintedAndUnturnedAndFramesDoNotPileUp) {
    Sweep* a = nullptr;
    Sweep* b = nullptr;
    load([&](Scene& s) {
        a = s.createObject("RadarA")->addComponent<Sweep>();
        b = s.createObject("RadarB")->addComponent<Sweep>();
    });
    run(3 / 60.0f);
    EXPECT_GE(a->passes, 3);
    auto& cmds = gui::commands();
    // Four frames have run by now, counting the one in load. Two commands mean that the list is
    // emptied between frames.
    ASSERT_EQ(cmds.size(), 2u) << "only this frame's passes";
    for (auto& c : cmds) {
        EXPECT_FLOAT_EQ(c.tint.a, 0.5f);
        // One quarter turn each: the turn of the first pass does not carry into the second.
        glm::vec2 p = apply(c.matrix, {160, 150});
        // Had the first pass's quarter turn carried over, the second would map the point by a half
        // turn to (140, 150).
        EXPECT_NEAR(p.x, 150.0f, 1e-3f);
        EXPECT_NEAR(p.y, 160.0f, 1e-3f);
    }
    b->setEnabled(false);
    run(1 / 60.0f);
    EXPECT_EQ(gui::commands().size(), 1u) << "a disabled component draws nothing";
}

TEST(TextureLibrary, EveryPictureIsMadeAndSomeIsOpaque) {
    for (auto& name : TextureLibrary::names()) {
        const Picture* p = TextureLibrary::find(name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_EQ(p->rgba.size(), size_t(p->width) * size_t(p->height) * 4) << name;
        int maxAlpha = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits alpha
        // alone.
        for (size_t i = 3; i < p->rgba.size(); i += 4) maxAlpha = std::max(maxAlpha, int(p->rgba[i]));
        EXPECT_GT(maxAlpha, 100) << name << " is blank";
    }
    EXPECT_EQ(TextureLibrary::find("not-a-picture"), nullptr);
}

TEST(TextureLibrary, AddedPicturesAreMadeOnFirstUseAndAddingAgainRemakesThem) {
    int made = 0;
    auto maker = [&made](uint8_t red, bool tiles) {
        // The returned function runs long after this call has ended, so red and tiles are copied
        // into it. The counter stays a reference so that the test sees each painting.
        return [&made, red, tiles] {
            ++made;
            Picture p{2, 1, {red, 0, 0, 255, red, 0, 0, 255}};
            p.tiles = tiles;
            return p;
        };
    };
    TextureLibrary::add("test-added", maker(200, true));
    EXPECT_EQ(made, 0) << "painted on first use, not when added";
    auto names = TextureLibrary::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "test-added"), names.end());
    const Picture* p = TextureLibrary::find("test-added");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rgba[0], 200);
    EXPECT_TRUE(p->tiles) << "an added picture keeps its own tiling";
    // The same pointer comes back, so a second lookup neither copies nor repaints the picture.
    EXPECT_EQ(TextureLibrary::find("test-added"), p);
    EXPECT_EQ(made, 1) << "made once";
    EXPECT_EQ(gui::texture("test-added").width, 2);

    // Given up once uploaded, the pixels are painted again alike for whoever needs them.
    TextureLibrary::dropPixels("test-added");
    // The Picture itself survives and p stays usable. Only its bytes are gone until pixels is
    // called.
    EXPECT_TRUE(p->rgba.empty());
    EXPECT_EQ(gui::texture("test-added").width, 2) << "the size stays";
    EXPECT_EQ(TextureLibrary::pixels("test-added"), p);
    EXPECT_EQ(p->rgba, (std::vector<uint8_t>{200, 0, 0, 255, 200, 0, 0, 255}));
    EXPECT_TRUE(p->tiles);
    // One painting came from find and one from pixels. Asking for the texture's width in between
    // painted nothing.
    EXPECT_EQ(made, 2);
    // Set back so that the 2 expected at the end means exactly one painting by the new maker.
    made = 1;

    TextureLibrary::add("test-added", maker(90, false));
    p = TextureLibrary::find("test-added");
    EXPECT_EQ(p->rgba[0], 90) << "the new maker, not the picture already made";
    EXPECT_FALSE(p->tiles);
    EXPECT_EQ(made, 2);
}
