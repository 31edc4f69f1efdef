#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The saved-settings store: integers, floats and strings under case-sensitive keys, in SQLite (WAL) as
// prefs.sqlite3 in the data folder. Every value is held in memory from the open on, so a read never
// waits on the file. A write commits at once, or, inside a Transaction, together with the others of
// that player action when it closes: a crash keeps all of them or none.
// A write the file does not take (a full disk, an I/O error, another program's lock) stays in memory,
// is tried again every frame (retryPending, never waiting) and lands whole once the file takes it;
// meanwhile notice() says so. Only a file SQLite itself finds not to be a database, or corrupt, is
// moved aside for a fresh store. A store that is busy or cannot be written at the open is never
// touched: the game plays on a copy of it in memory (or an empty store when it cannot even be read)
// and says that progress will not be kept.
class Prefs {
public:
    // Opens (or creates) the store in `dataDir`. Without open(), the store lives in memory; opened with
    // no folder, it lives in memory and notice() tells the player. Returns true when this run's
    // progress is kept in the file.
    static bool open(const std::string& dataDir);
    // Writes what is still pending (one last try) and closes the file.
    static void close();
    static const std::string& path();
    // False when writes go to memory only; notice() then says why, in the player's words.
    static bool keepsProgress();
    // What the player is told while progress is not being saved (empty when all is well): that this
    // run's progress will not be kept, or that writes are waiting for the file to take them.
    static const std::string& notice();
    // Every line notice() can hold, in one list so the translation check reads the same texts.
    enum class Notice { NotARegularFile, DamagedAndStuck, CopyInUse, CopyUnwritable, InUse, FolderUnwritable, HeldByAnother, DiskFull, Unwritable, Count };
    static const std::string& noticeText(Notice n);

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

    // One player action (a purchase, a level end, a bonus claim): the writes made while it is open are
    // committed in one SQLite transaction when it closes, or none of them is. One opened inside another
    // joins it.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Tries once more, without waiting, to write what the file has not taken yet; the main loop calls
    // it every frame. True when nothing is left pending.
    static bool retryPending();
    // Whether some writes are held in memory only, waiting for the file.
    static bool writesPending();

    // Called when a write is made (committed = false) and, once it has committed, again (committed =
    // true), with the key and the value as text (empty for a delete, key "*" for delete-all); the
    // crash-safety test traces writes through it.
    static void setCommitObserver(std::function<void(std::string_view key, std::string_view value, bool committed)> observer);
    // Called at every boundary of a commit (before its BEGIN, before each statement in it, before its
    // COMMIT and just after it), numbered from 1 over the run: the crash-safety test ends the game at
    // each one in turn.
    static void setWriteBoundaryObserver(std::function<void(long boundary)> observer);

    // How long an open waits for another program's lock before it tries again (5 s; three tries in
    // all), and how long a write may be held back by such a lock before notice() says so. The observer
    // hears of every wait with its number (tests release their lock there).
    static void setBusyWait(std::chrono::milliseconds wait);
    static void setBusyObserver(std::function<void(int attempt)> observer);

    // Number of values that reached the file (the soak's invariant checks read it).
    static long writeCount();
};

} // namespace engine
