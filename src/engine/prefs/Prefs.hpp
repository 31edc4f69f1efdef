#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The saved-settings store: integers, floats and strings under case-sensitive keys, in SQLite (WAL) as
// prefs.sqlite3 in the data folder. Every write commits at once, so a crash loses nothing.
// Only a file SQLite itself finds not to be a database, or corrupt, is moved aside for a fresh store. A
// store that stays busy or cannot be written is never touched: the game plays on a copy of it in memory
// (or an empty store when it cannot even be read) and says that progress will not be kept.
class Prefs {
public:
    // Opens (or creates) the store in `dataDir`. Without open(), the store lives in memory. Returns true
    // when this run's progress is kept in the file.
    static bool open(const std::string& dataDir);
    static void close();
    static const std::string& path();
    // False when writes go to memory only; notice() then says why, in the player's words.
    static bool keepsProgress();
    static const std::string& notice();

    // Integers are saved as 64 bits; a value beyond the int range reads as the nearest int.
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

    // Called just before every write (committed = false) and, once it has committed, just after it
    // (committed = true), with the key and the value as text (empty for a delete, key "*" for delete-all); the
    // crash-safety test traces writes through it.
    static void setCommitObserver(std::function<void(std::string_view key, std::string_view value, bool committed)> observer);

    // How long one open or write waits for another program's lock before it tries again (5 s; three
    // tries in all). The observer hears of every wait with its number (tests release their lock there).
    static void setBusyWait(std::chrono::milliseconds wait);
    static void setBusyObserver(std::function<void(int attempt)> observer);

    // Number of writes that reached the store (the soak's invariant checks read it).
    static long writeCount();
};

} // namespace engine
