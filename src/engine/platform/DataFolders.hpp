#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game keeps what it writes, split as the desktop's base folders ask: saves (prefs.sqlite3, ghosts,
// the consent answer) in the data folder, the log and analytics in the state folder, the
// remote-settings cache in the cache folder; --data-dir puts all three in one. A folder is empty when
// there is nowhere to keep it (no HOME and no absolute XDG variable): saves are then kept in memory,
// the log goes to the terminal and analytics to the in-memory sink only.
struct DataFolders {
    std::string data, state, cache;

    // Every distinct folder in use, the data folder first.
    std::vector<std::string> distinct() const;

    // The folders of this run: `requested` (--data-dir) for all three, else $XDG_DATA_HOME,
    // $XDG_STATE_HOME and $XDG_CACHE_HOME (each ignored unless absolute, as the base folder rules
    // say), else ~/.local/share, ~/.local/state and ~/.cache, each with brakestorm/ added. Folders are
    // made (0700 for the game's own) as Application::resolveDataDir does. Nothing, with `error`, when a
    // name is taken by something that is not a folder; `notice` says what is not kept for want of HOME.
    using Environment = std::function<const char*(const char*)>;
    static std::optional<DataFolders> resolve(const std::string& requested, std::string& error, std::string& notice,
                                              const Environment& env);

    // Files of the layout before the split (all in the data folder) copied where they now belong when
    // they are not there yet; the old files are kept. Returns what was copied, as "from -> to" lines.
    std::vector<std::string> adoptEarlierLayout() const;

    // The folders as --help and the man page describe them: where each is, and what it holds.
    struct Description {
        std::string place;   // "$XDG_DATA_HOME/brakestorm"
        std::string usually; // "~/.local/share/brakestorm"
        std::string holds;
    };
    static const std::vector<Description>& described();
};

} // namespace engine
