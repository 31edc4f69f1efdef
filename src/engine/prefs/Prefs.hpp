#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The saved-settings store: integers, floats and strings under case-sensitive keys, in SQLite (WAL) as
// prefs.sqlite3 in the data folder. Every write commits at once, so a crash loses nothing. A file that
// cannot be opened or read is moved aside and a fresh store starts: the game always starts.
class Prefs {
public:
    // Opens (or creates) the store in `dataDir`. Without open(), the store lives in memory.
    static bool open(const std::string& dataDir);
    static void close();
    static const std::string& path();

    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    // 'i' integer, 'f' float, 's' string, or 0 when the key is absent.
    static char typeOf(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Checkpoints the write-ahead log into the main file.
    static void save();

    // Called just before (committed = false) and just after (committed = true) every write, with the key
    // and the value as text (empty for a delete, key "*" for delete-all); the crash-safety test traces
    // writes through it.
    static void setCommitObserver(std::function<void(std::string_view key, std::string_view value, bool committed)> observer);

    // Number of writes that reached the store (the soak's invariant checks read it).
    static long writeCount();
};

} // namespace engine
