/*
 * Checks how TextCache::parse cuts marked-up text into styled runs, by flattening the runs into
 * one string and comparing it with a table of expected strings.
 */
#include "engine/backend/desktop/TextCache.hpp"

#include <gtest/gtest.h>

using engine::TextCache;

namespace {
// "text|b" per run, joined by " / ".
std::string describe(const std::vector<TextCache::Run>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += " / ";
        out += r.text + (r.bold ? "|b" : "");
        // White adds no suffix, so only coloured runs need one in the table: "hot" in ff0000 comes
        // out as "hot|#255,0,0".
        if (r.color.r != 255 || r.color.g != 255 || r.color.b != 255)
            out += "|#" + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," + std::to_string(r.color.b);
    }
    return out;
}
} // namespace

TEST(TextMarkup, RunsFollowTheTags) {
    struct Case {
        const char* text;
        // With rich off, tags stay in the text as typed; bold is the style a run has before any
        // tag is read. The italic and size tags are dropped without starting a new run.
        bool rich, bold;
        const char* runs;
    } cases[] = {
        {"Wreck <b>3</b> trucks", true, false, "Wreck  / 3|b /  trucks"},
        {"<b>LEVEL</b>", true, false, "LEVEL|b"},
        {"all bold", true, true, "all bold|b"},
        {"<b>a</b>", false, false, "<b>a</b>"},
        {"<color=#ff0000>hot</color> cold", true, false, "hot|#255,0,0 /  cold"},
        {"<i>slanted</i> <size=40>big</size>", true, false, "slanted big"},
        {"3 < 4 and <unknown> stays", true, false, "3 < 4 and <unknown> stays"},
        {"<b>unclosed", true, false, "unclosed|b"},
        {"<color=#zz>odd</color>", true, false, "odd"},
    };
    for (auto& c : cases) EXPECT_EQ(describe(TextCache::parse(c.text, c.rich, c.bold)), c.runs) << c.text;
}
