#pragma once
#include "app/ScriptRunner.hpp"
#include "engine/input/Input.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The script language's words: a script read into commands, or refused with "script:LINE: …", without
// running anything (so it is checked, and fuzzed, apart from the game).
class ScriptParser {
public:
    static ScriptRunner::ParseResult parse(std::string_view text);
    // Every command the language knows, in alphabetical order (docs/scripting.md lists the same).
    static std::vector<std::string> commandNames();
    // The key a `key NAME` command presses, for a name parse() accepted.
    static engine::Key key(std::string_view name);
    // A finite number written whole.
    static bool parseDouble(std::string_view s, double& out);
    // Messages quote what the script holds: control characters, bytes that are not UTF-8 and the
    // invisible byte-order mark are shown escaped, so a stray byte can neither garble the terminal nor hide.
    static std::string printable(std::string_view text);
};

} // namespace app
