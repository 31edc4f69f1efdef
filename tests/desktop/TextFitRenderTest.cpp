// Labels whose text is longer than their box shrink until it fits: drawn in a real window, the lit
// pixels of each stay inside its box, while the same text in a roomy box would spill out of it.
#include "OffscreenFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// A box in canvas units with y up from the bottom, as RectTransform places it.
struct Box {
    float x, y, w, h;
};

class TextFitRender : public OffscreenFixture {
protected:
    struct Extent {
        int lit = 0;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        float width() const { return right - left; }
        float height() const { return top - bottom; }
    };
    // The bright pixels of the last frame within `area` (canvas units, y up), and how many fall
    // outside `box` by more than `slack` units.
    Extent litIn(const Box& area, const Box& box, float slack, int& outside) {
        auto px = window_->framePixels();
        const int w = window_->frameWidth(), h = window_->frameHeight();
        Extent e;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                if (p[0] < 128 || p[1] < 128 || p[2] < 128) continue;
                float cx = (float(x) + 0.5f) * 1280.0f / float(w), cy = 720.0f - (float(y) + 0.5f) * 720.0f / float(h);
                if (cx < area.x || cx > area.x + area.w || cy < area.y || cy > area.y + area.h) continue;
                ++e.lit;
                e.left = std::min(e.left, cx), e.right = std::max(e.right, cx);
                e.bottom = std::min(e.bottom, cy), e.top = std::max(e.top, cy);
                if (cx < box.x - slack || cx > box.x + box.w + slack || cy < box.y - slack || cy > box.y + box.h + slack) ++outside;
            }
        return e;
    }
};

TEST_F(TextFitRender, TextLongerThanItsBoxIsDrawnWithinTheBox) {
    struct Case {
        const char* why;
        const char* text;
        int fontSize;
        float w, h;
        bool wider; // at full size it is too wide (else too tall)
    } cases[] = {
        {"one word wider than the box", "<b>ACCELERATION</b>", 48, 230, 70, true},
        {"wrapped lines taller than the box", "Wreck every truck in the arena before they wreck you", 34, 330, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The label in its tight box low on the screen; above it the same label in a box with room to
        // spare (as wide as the tight one when it is the height that does not fit, so it wraps the same).
        const Box tight{100, 120, c.w, c.h}, roomy{100, 400, c.wider ? 1080.0f : c.w, 300};
        load([&](Scene& s) {
            auto* canvas = s.createObject("HUD");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>()->stretch();
            for (const Box* b : {&tight, &roomy}) {
                auto* o = s.createObject(b == &tight ? "Tight" : "Roomy", canvas);
                o->addComponent<RectTransform>()->place({0, 0}, {b->x, b->y}, {b->w, b->h});
                auto* t = o->addComponent<Text>();
                t->text = c.text;
                t->fontSize = c.fontSize;
                t->shadow = false;
                t->alignment = TextAlign::UpperLeft;
            }
        });
        frames(2);
        int spilled = 0, roomySpill = 0;
        Extent full = litIn({0, 360, 1280, 360}, roomy, 2.0f, roomySpill);
        Extent fitted = litIn({0, 0, 1280, 360}, tight, 2.0f, spilled);
        ASSERT_GT(full.lit, 50) << "the roomy label is drawn";
        if (c.wider)
            EXPECT_GT(full.width(), tight.w + 10) << "at full size the text would run out of the tight box";
        else
            EXPECT_GT(full.height(), tight.h + 10) << "at full size the text would run out of the tight box";
        EXPECT_GT(fitted.lit, full.lit / 5) << "the tight label is drawn, smaller";
        EXPECT_EQ(spilled, 0) << "drawn from " << fitted.left << "," << fitted.bottom << " to " << fitted.right << ","
                              << fitted.top << " in a box " << tight.x << "," << tight.y << " " << tight.w << "x" << tight.h;
        TearDown();
        SetUp();
    }
}

} // namespace
