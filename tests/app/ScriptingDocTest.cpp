#include "app/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

struct ScriptingDoc {
    std::set<std::string> commands; // the first word of each "### `…`" heading
    std::string examples;           // every line of the ```play blocks
};

ScriptingDoc readScriptingDoc() {
    std::ifstream in(std::string(BRAKESTORM_SOURCE_DIR) + "/docs/scripting.md");
    EXPECT_TRUE(in) << "docs/scripting.md cannot be read";
    ScriptingDoc doc;
    std::string line;
    bool inExample = false;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0) {
            inExample = line == "```play";
            continue;
        }
        if (inExample) doc.examples += line + "\n";
        else if (line.rfind("### `", 0) == 0) {
            auto name = line.substr(5);
            doc.commands.insert(name.substr(0, name.find_first_of(" `")));
        }
    }
    return doc;
}

// The page lists every command the language knows and no other, so a command added or renamed in the
// parser cannot go undocumented.
TEST(ScriptingDoc, ListsExactlyTheLanguagesCommands) {
    auto doc = readScriptingDoc();
    auto names = app::ScriptParser::commandNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string> known(names.begin(), names.end());
    for (const auto& name : known) EXPECT_TRUE(doc.commands.count(name)) << "docs/scripting.md has no section for '" << name << "'";
    for (const auto& name : doc.commands) EXPECT_TRUE(known.count(name)) << "docs/scripting.md documents '" << name << "', which the parser does not know";
}

TEST(ScriptingDoc, EveryExampleIsAScriptTheParserAccepts) {
    auto doc = readScriptingDoc();
    ASSERT_FALSE(doc.examples.empty());
    auto parsed = app::ScriptParser::parse(doc.examples);
    EXPECT_TRUE(parsed.ok()) << parsed.error << " (line of the page's examples, in order)";
    std::set<std::string> shown;
    for (const auto& c : parsed.commands) shown.insert(c.name);
    for (const auto& name : app::ScriptParser::commandNames())
        EXPECT_TRUE(shown.count(name)) << "docs/scripting.md gives no example of '" << name << "'";
}

} // namespace
