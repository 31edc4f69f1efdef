#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/platform/QuitSignals.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// Values are stored with their type: 'i' integer, 'f' float, 's' string.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";

constexpr int kLayoutVersion = 1;
// An open or write that meets another program's lock waits this many times before it gives up.
constexpr int kBusyTries = 3;

// Why an open did not give a writable store.
enum class Outcome { Ok, Busy, Corrupt, Unwritable };

Outcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK: return Outcome::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Outcome::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Outcome::Corrupt;
    default: return Outcome::Unwritable; // full disk, read-only file or folder, I/O errors, a foreign layout
    }
}

// One saved value; type 0 stands for a key deleted and not written yet.
struct Value {
    char type = 0;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

// What the file has not taken yet, with the text the observer was given for each key.
struct Change {
    Value value;
    std::string shown;
};

using Clock = std::chrono::steady_clock;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;
    std::string problem; // SQLite's words for the last failure
    std::string notice;  // what the player is told when progress is not kept
    bool keeps = false;
    long writes = 0;
    std::function<void(std::string_view, std::string_view, bool)> observer;
    std::function<void(long)> boundaryObserver;
    long boundaries = 0;
    std::chrono::milliseconds busyWait{5000};
    std::function<void(int)> busyObserver;
    long waitedMs = 0;
    bool waitOnBusy = true; // an open waits for a lock; a write during play never does

    // Every value of the store, read once at the open: reads never touch the file.
    std::map<std::string, Value, std::less<>> values;
    // Written but not committed: the open transactions' writes and those the file refused.
    std::map<std::string, Change, std::less<>> pending;
    bool pendingDeleteAll = false;
    int transactionDepth = 0;
    // The file refuses writes: since when it is busy, whether it failed otherwise, what the player sees.
    std::optional<Clock::time_point> busySince;
    int busyAttempts = 0;
    bool failing = false;
    std::string failingNotice;

    ~Store() { closeDb(); }

    void closeDb() {
        for (auto** st : {&put, &del}) {
            if (*st) sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        values.clear();
        pending.clear();
        pendingDeleteAll = false;
        busySince.reset();
        busyAttempts = 0;
        failing = false;
        failingNotice.clear();
    }

    Outcome failed(int rc) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        closeDb();
        return classify(rc);
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Runs a statement that answers with one text row; the answer, or empty on failure (rc says why).
    std::string ask(const char* sql, int& rc) {
        sqlite3_stmt* st = nullptr;
        std::string answer;
        rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                if (auto* t = sqlite3_column_text(st, 0)) answer = reinterpret_cast<const char*>(t);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return answer;
    }

    static int onBusy(void* self, int count) {
        auto& s = *static_cast<Store*>(self);
        if (!s.waitOnBusy) return 0;
        if (count == 0) s.waitedMs = 0;
        long left = long(s.busyWait.count()) - s.waitedMs;
        // A quit asked for during the wait (SIGTERM at start-up) ends it at once.
        if (left <= 0 || QuitSignals::received()) return 0;
        if (s.busyObserver) s.busyObserver(count);
        long step = std::min<long>({1L << std::min(count, 6), 100L, left});
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        s.waitedMs += step;
        return 1;
    }

    Outcome openFile(const std::string& file) {
        closeDb();
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        sqlite3_busy_handler(db, &Store::onBusy, this);
        // SQLite quietly opens a write-protected file for reading only.
        if (sqlite3_db_readonly(db, "main") == 1) return failed(SQLITE_READONLY);
        std::string mode = ask("PRAGMA journal_mode=WAL", rc);
        if (rc != SQLITE_OK) return failed(rc);
        if (mode != "wal") {
            problem = "the folder does not take the write-ahead log (journal mode " + mode + ")";
            closeDb();
            return Outcome::Unwritable;
        }
        // NORMAL in WAL mode keeps every committed write across a crash of the game itself.
        exec("PRAGMA synchronous=NORMAL");
        if ((rc = exec(kSchema)) != SQLITE_OK) return failed(rc);
        if ((rc = checkVersion(file)) != SQLITE_OK) return failed(rc);
        // A quick check catches a file that opens but whose pages are garbage.
        std::string check = ask("PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return failed(rc);
        if (check != "ok") {
            problem = "the integrity check found " + check;
            closeDb();
            return Outcome::Corrupt;
        }
        return prepare();
    }

    // For a store this run may not write: a copy of what the file holds, in memory.
    Outcome openCopy(const std::string& file, bool trustUnlocked) {
        closeDb();
        sqlite3* source = nullptr;
        auto tryOpen = [&](const std::string& name, int flags) {
            if (source) sqlite3_close(source);
            source = nullptr;
            int rc = sqlite3_open_v2(name.c_str(), &source, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(source, 200);
                rc = sqlite3_exec(source, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
            }
            if (rc != SQLITE_OK) problem = source ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
            return rc == SQLITE_OK;
        };
        // In a folder that cannot be written SQLite cannot make the log's index file; nobody writes the
        // file then, so it may be read as it lies.
        bool ok = tryOpen(file, 0) || (trustUnlocked && tryOpen(immutableUri(file), SQLITE_OPEN_URI));
        if (ok && sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main");
            ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            if (copy) sqlite3_backup_finish(copy);
            if (!ok) problem = sqlite3_errmsg(db);
        }
        if (source) sqlite3_close(source);
        if (!ok) {
            closeDb();
            return Outcome::Unwritable;
        }
        return prepare();
    }

    Outcome openMemory() {
        closeDb();
        int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (rc != SQLITE_OK || (rc = exec(kSchema)) != SQLITE_OK) return failed(rc);
        return prepare();
    }

    Outcome prepare() {
        int rc = sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                    -1, &put, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
        if (rc == SQLITE_OK) rc = loadValues();
        return rc == SQLITE_OK ? Outcome::Ok : failed(rc);
    }

    int loadValues() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (!k) continue;
            Value v;
            v.type = t && *t ? t[0] : 0;
            // A row whose type was lost still holds a value SQLite knows the kind of: read it by that,
            // rather than count the key absent and have a default written over it.
            if (!v.type) {
                int stored = sqlite3_column_type(st, 2);
                v.type = stored == SQLITE_INTEGER ? 'i' : stored == SQLITE_FLOAT ? 'f' : stored == SQLITE_TEXT ? 's' : 0;
            }
            v.integer = sqlite3_column_int64(st, 2);
            v.real = sqlite3_column_double(st, 2);
            if (v.type == 's')
                if (auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))
                    v.text.assign(p, size_t(sqlite3_column_bytes(st, 2)));
            // A row of no type the game knows (and no value to tell it by) reads as absent and is left as it is.
            if (v.type) values.insert_or_assign(std::string(k, size_t(sqlite3_column_bytes(st, 0))), std::move(v));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    static std::string immutableUri(const std::string& file) {
        std::string uri = "file:";
        for (unsigned char c : std::filesystem::absolute(file).string()) {
            if (std::isalnum(c) || std::strchr("/-._~", c))
                uri.push_back(char(c));
            else
                uri += {'%', "0123456789ABCDEF"[c >> 4], "0123456789ABCDEF"[c & 15]};
        }
        return uri + "?immutable=1";
    }

    // The file records the layout version it was written with. A newer game may have written it: keep
    // reading the keys this version knows and leave the rest untouched.
    int checkVersion(const std::string& file) {
        int rc = SQLITE_OK;
        int version = std::atoi(ask("PRAGMA user_version", rc).c_str());
        if (rc != SQLITE_OK) return rc;
        if (version == 0) return exec(("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str());
        if (version > kLayoutVersion)
            Log::error("saved settings: " + file + " was written by a newer version of the game (layout " +
                       std::to_string(version) + ", this one reads " + std::to_string(kLayoutVersion) +
                       "); using the keys this version knows");
        return SQLITE_OK;
    }

    void ensure() {
        if (!db && openMemory() != Outcome::Ok) Log::error("saved settings: cannot create the in-memory store");
    }

    void boundary() {
        ++boundaries;
        if (boundaryObserver) boundaryObserver(boundaries);
    }

    // Runs one statement of the commit; SQLITE_OK or the failure.
    int step(sqlite3_stmt* st) {
        boundary();
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int bindChange(const std::string& key, const Value& v) {
        sqlite3_stmt* st = v.type ? put : del;
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (v.type) {
            char t[2] = {v.type, 0};
            sqlite3_bind_text(st, 2, t, 1, SQLITE_TRANSIENT);
            if (v.type == 'i') sqlite3_bind_int64(st, 3, v.integer);
            else if (v.type == 'f') sqlite3_bind_double(st, 3, v.real);
            else sqlite3_bind_text(st, 3, v.text.data(), int(v.text.size()), SQLITE_TRANSIENT);
        }
        return step(st);
    }

    // Everything pending in one transaction. On failure nothing is written and everything stays
    // pending.
    int commitPending(bool wait) {
        waitOnBusy = wait;
        boundary();
        int rc = exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK && pendingDeleteAll) {
            boundary();
            rc = exec("DELETE FROM prefs");
        }
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) rc = bindChange(it->first, it->second.value);
        if (rc == SQLITE_OK) {
            boundary();
            rc = exec("COMMIT");
        }
        if (rc != SQLITE_OK) problem = sqlite3_errmsg(db);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) exec("ROLLBACK");
        waitOnBusy = true;
        if (rc == SQLITE_OK) boundary();
        return rc;
    }

    // `wait`: at the close a lock is waited for as at the open; during play a frame never waits.
    bool flush(bool wait = false) {
        ensure();
        if (!db || transactionDepth > 0) return pending.empty() && !pendingDeleteAll;
        if (pending.empty() && !pendingDeleteAll) return true;
        int rc = commitPending(wait);
        if (rc != SQLITE_OK) {
            refused(rc);
            return false;
        }
        bool deletedAll = std::exchange(pendingDeleteAll, false);
        auto done = std::move(pending);
        pending.clear();
        writes += long(done.size()) + (deletedAll ? 1 : 0);
        if (failing || busySince)
            Log::info("saved settings: the file takes writes again; " + std::to_string(done.size()) + " held values are saved");
        busySince.reset();
        busyAttempts = 0;
        failing = false;
        failingNotice.clear();
        if (observer) {
            if (deletedAll) observer("*", {}, true);
            for (auto& [key, change] : done) observer(key, change.shown, true);
        }
        return true;
    }

    // The file did not take the pending writes: they stay in memory for the next try. A lock held
    // past the busy wait, or any other failure at once, puts the notice up.
    void refused(int rc) {
        if (classify(rc) == Outcome::Busy) {
            auto now = Clock::now();
            if (!busySince) busySince = now;
            if (busyObserver) busyObserver(++busyAttempts);
            if (now - *busySince < busyWait) return;
        }
        if (failing) return;
        failing = true;
        const bool full = (rc & 0xff) == SQLITE_FULL;
        failingNotice = Prefs::noticeText(classify(rc) == Outcome::Busy ? Prefs::Notice::HeldByAnother
                                          : full                        ? Prefs::Notice::DiskFull
                                                                        : Prefs::Notice::Unwritable);
        Log::error("saved settings: write failed: " + problem + "; " + std::to_string(pending.size()) +
                   " values are kept in memory and tried again every frame");
    }

    void set(std::string_view key, Value v, std::string shown) {
        ensure();
        if (observer) observer(key, shown, false);
        std::string k(key);
        if (v.type) values.insert_or_assign(k, v);
        else values.erase(k);
        pending.insert_or_assign(std::move(k), Change{std::move(v), std::move(shown)});
        flush();
    }
};

Store& store() {
    static Store s;
    return s;
}

const Value* lookup(std::string_view key) {
    auto& s = store();
    s.ensure();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

// Moves a file aside without ever replacing one that is there; errno is kept on failure.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails the same way on a name that is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// prefs.sqlite3.broken-SECONDS, with -2, -3 … when a file of that name is already there.
std::optional<std::string> moveAside(const std::string& file, int& error) {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string stem = file + ".broken-" + std::to_string(secs);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (renameNoReplace(file, aside)) {
            // The log and its index belong to the broken file; a fresh store must not pick them up.
            for (const char* suffix : {"-wal", "-shm"})
                if (std::filesystem::exists(file + suffix)) renameNoReplace(file + suffix, aside + suffix);
            return aside;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return std::nullopt;
}

} // namespace

bool Prefs::open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    auto& s = store();
    if (dataDir.empty()) {
        s.openMemory();
        s.path.clear();
        s.keeps = false;
        s.notice = "Progress will not be saved this time: there is no home folder to keep it in.";
        return false;
    }
    std::string file = (fs::path(dataDir) / "prefs.sqlite3").string();
    s.path = file;
    s.keeps = false;
    s.notice.clear();

    // A pipe, device or link where the save or its log belongs would hang or redirect SQLite: play
    // without it. (A folder in the log's place only makes SQLite fail, and the save is played on a copy.)
    for (const char* suffix : {"", "-wal", "-shm"})
        if (auto why = RegularFile::refusal(file + suffix); !why.empty() && (!*suffix || !fs::is_directory(file + suffix))) {
            s.openMemory();
            Log::error("saved settings: " + why + "; progress of this run will not be kept");
            s.notice = Prefs::noticeText(Prefs::Notice::NotARegularFile);
            return false;
        }

    auto tryFile = [&] {
        Outcome o = s.openFile(file);
        for (int attempt = 1; o == Outcome::Busy && attempt < kBusyTries && !QuitSignals::received(); ++attempt) {
            Log::warning("saved settings: " + file + " is in use by another program (" + s.problem + "); waiting for it");
            o = s.openFile(file);
        }
        return o;
    };
    Outcome o = tryFile();
    if (o == Outcome::Corrupt) {
        int error = 0;
        if (auto aside = moveAside(file, error)) {
            Log::error("saved settings: " + file + " could not be read (" + s.problem + "); moved it to " + *aside +
                       " and started a fresh store");
            o = tryFile();
        } else {
            Log::error("saved settings: " + file + " could not be read (" + s.problem + ") and could not be moved aside (" +
                       std::strerror(error) + "); it is left as it is");
            s.openMemory();
            s.notice = Prefs::noticeText(Prefs::Notice::DamagedAndStuck);
            Log::error("saved settings: progress of this run will not be kept");
            return false;
        }
    }
    if (o == Outcome::Ok) {
        s.keeps = true;
        return true;
    }
    std::string why = o == Outcome::Busy ? "is in use by another program" : "cannot be written";
    std::string detail = s.problem;
    std::error_code ec;
    if (fs::exists(file, ec) && s.openCopy(file, o != Outcome::Busy) == Outcome::Ok) {
        Log::error("saved settings: " + file + " " + why + " (" + detail + "); playing on a copy of it, and progress of " +
                   "this run will not be kept");
        s.notice = Prefs::noticeText(o == Outcome::Busy ? Prefs::Notice::CopyInUse : Prefs::Notice::CopyUnwritable);
        return false;
    }
    s.openMemory();
    Log::error("saved settings: " + file + " " + why + " (" + detail + "); progress of this run will not be kept");
    s.notice = Prefs::noticeText(o == Outcome::Busy ? Prefs::Notice::InUse : Prefs::Notice::FolderUnwritable);
    return false;
}

void Prefs::close() {
    auto& s = store();
    s.transactionDepth = 0;
    if (s.db && !s.flush(true))
        Log::error("saved settings: " + std::to_string(s.pending.size()) + " values could not be written before the game closed (" +
                   s.problem + ")");
    if (s.db) s.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    s.closeDb();
    s.path.clear();
    s.keeps = false;
    s.notice.clear();
}

const std::string& Prefs::path() { return store().path; }
bool Prefs::keepsProgress() { return store().keeps; }
const std::string& Prefs::noticeText(Notice n) {
    static const std::string texts[size_t(Notice::Count)] = {
        "Progress will not be saved this time: the save file is not a regular file.",
        "Progress will not be saved: the save file is damaged and cannot be moved aside.",
        "Progress will not be saved this time: the save file is in use by another program.",
        "Progress will not be saved this time: the save file cannot be written.",
        "Progress will not be saved this time: the save file is in use.",
        "Progress will not be saved this time: the save folder cannot be written.",
        "Progress is not being saved: another program holds the save file. It is kept and saved when the file is free.",
        "Progress is not being saved: the disk is full. It is kept and saved once there is room.",
        "Progress is not being saved: the save file cannot be written. It is kept and saved as soon as it can be."};
    return texts[size_t(n)];
}

const std::string& Prefs::notice() {
    auto& s = store();
    return s.notice.empty() ? s.failingNotice : s.notice;
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    const Value* v = lookup(key);
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v && v->type == 'i') return int(std::clamp<sqlite3_int64>(v->integer, lo, hi));
    if (v && v->type == 'f') {
        if (!std::isfinite(v->real)) return defaultValue;
        return int(std::clamp(v->real, double(lo), double(hi)));
    }
    return defaultValue;
}

void Prefs::setInt(std::string_view key, int value) {
    store().set(key, Value{'i', value, double(value), {}}, std::to_string(value));
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    const Value* v = lookup(key);
    if (v && (v->type == 'f' || v->type == 'i')) return float(v->real);
    return defaultValue;
}

void Prefs::setFloat(std::string_view key, float value) {
    store().set(key, Value{'f', 0, double(value), {}}, std::to_string(value));
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    const Value* v = lookup(key);
    return v && v->type == 's' ? v->text : std::string(defaultValue);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    store().set(key, Value{'s', 0, 0.0, std::string(value)}, std::string(value));
}

bool Prefs::hasKey(std::string_view key) { return lookup(key) != nullptr; }
char Prefs::typeOf(std::string_view key) {
    const Value* v = lookup(key);
    return v ? v->type : 0;
}

void Prefs::deleteKey(std::string_view key) { store().set(key, Value{}, {}); }

void Prefs::deleteAll() {
    auto& s = store();
    s.ensure();
    if (s.observer) s.observer("*", {}, false);
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = true;
    s.flush();
}

void Prefs::save() {
    auto& s = store();
    if (s.db) s.exec("PRAGMA wal_checkpoint(PASSIVE)");
}

Prefs::Transaction::Transaction() { ++store().transactionDepth; }

Prefs::Transaction::~Transaction() {
    auto& s = store();
    // A close while it was open has already committed it.
    if (s.transactionDepth > 0 && --s.transactionDepth == 0) s.flush();
}

bool Prefs::retryPending() { return store().flush(); }
bool Prefs::writesPending() {
    auto& s = store();
    return !s.pending.empty() || s.pendingDeleteAll;
}

long Prefs::writeCount() { return store().writes; }

void Prefs::setCommitObserver(std::function<void(std::string_view, std::string_view, bool)> observer) {
    store().observer = std::move(observer);
}

void Prefs::setWriteBoundaryObserver(std::function<void(long)> observer) { store().boundaryObserver = std::move(observer); }

void Prefs::setBusyWait(std::chrono::milliseconds wait) { store().busyWait = wait; }
void Prefs::setBusyObserver(std::function<void(int)> observer) { store().busyObserver = std::move(observer); }

} // namespace engine
