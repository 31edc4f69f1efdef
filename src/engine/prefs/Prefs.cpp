#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

// Values are stored with their type: 'i' integer, 'f' float, 's' string.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";

constexpr int kLayoutVersion = 1;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;
    long writes = 0;
    std::function<void(std::string_view, std::string_view, bool)> observer;

    ~Store() { closeDb(); }

    void closeDb() {
        for (auto** st : {&get, &put, &del}) {
            if (*st) sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (err) sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    bool openAt(const std::string& file) {
        closeDb();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            closeDb();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        if (file != ":memory:" && !exec("PRAGMA journal_mode=WAL")) {
            closeDb();
            return false;
        }
        // NORMAL in WAL mode keeps every committed write across a crash of the game itself.
        exec("PRAGMA synchronous=NORMAL");
        if (!exec(kSchema) || !exec("SELECT count(*) FROM prefs")) {
            closeDb();
            return false;
        }
        checkVersion(file);
        // A quick check catches a file that opens but whose pages are garbage.
        sqlite3_stmt* check = nullptr;
        bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                  sqlite3_step(check) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!ok) {
            closeDb();
            return false;
        }
        ok = sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &put, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
        if (!ok) closeDb();
        return ok;
    }

    // The file records the layout version it was written with. A newer game may have written it: keep
    // reading the keys this version knows and leave the rest untouched.
    void checkVersion(const std::string& file) {
        sqlite3_stmt* st = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (version == 0) {
            exec(("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str());
        } else if (version > kLayoutVersion) {
            Log::error("saved settings: " + file + " was written by a newer version of the game (layout " +
                       std::to_string(version) + ", this one reads " + std::to_string(kLayoutVersion) +
                       "); using the keys this version knows");
        }
    }

    void ensure() {
        if (!db && !openAt(":memory:")) Log::error("saved settings: cannot create the in-memory store");
    }
};

Store& store() {
    static Store s;
    return s;
}

void bindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// Runs the lookup; returns the type char or 0 when absent.
char lookup(std::string_view key) {
    auto& s = store();
    s.ensure();
    if (!s.get) return 0;
    sqlite3_reset(s.get);
    bindKey(s.get, key);
    if (sqlite3_step(s.get) != SQLITE_ROW) return 0;
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get, 0));
    return t && *t ? t[0] : 0;
}

void notify(std::string_view key, std::string_view value, bool committed = true) {
    if (store().observer) store().observer(key, value, committed);
}

// Writes one typed value; the observer hears of it before and after the commit.
void write(std::string_view key, char type, std::string_view text, auto bindValue) {
    notify(key, text, false);
    auto& s = store();
    s.ensure();
    if (!s.put) return;
    sqlite3_reset(s.put);
    bindKey(s.put, key);
    char t[2] = {type, 0};
    sqlite3_bind_text(s.put, 2, t, 1, SQLITE_TRANSIENT);
    bindValue(s.put);
    bool committed = sqlite3_step(s.put) == SQLITE_DONE;
    if (!committed) Log::error(std::string("saved settings: write failed: ") + sqlite3_errmsg(s.db));
    sqlite3_reset(s.put);
    if (committed) {
        ++s.writes;
        notify(key, text);
    }
}

std::string stamp() {
    auto now = std::chrono::system_clock::now();
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return std::to_string(secs);
}

} // namespace

bool Prefs::open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    auto& s = store();
    std::string file = (fs::path(dataDir) / "prefs.sqlite3").string();
    s.path = file;
    if (s.openAt(file)) return true;
    // Unreadable: keep the old file (and its journal) for inspection and start afresh.
    std::string aside = file + ".broken-" + stamp();
    std::error_code ec;
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(file + suffix, aside + suffix, ec);
    Log::error("saved settings: " + file + " could not be read; moved it to " + aside + " and started a fresh store");
    if (s.openAt(file)) return true;
    Log::error("saved settings: cannot create " + file + "; progress of this run will not be kept");
    s.openAt(":memory:");
    return false;
}

void Prefs::close() {
    auto& s = store();
    if (s.db) s.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    s.closeDb();
    s.path.clear();
}

const std::string& Prefs::path() { return store().path; }

int Prefs::getInt(std::string_view key, int defaultValue) {
    char t = lookup(key);
    auto* st = store().get;
    if (t == 'i') return int(sqlite3_column_int64(st, 1));
    if (t == 'f') {
        double d = sqlite3_column_double(st, 1);
        if (!std::isfinite(d)) return defaultValue;
        if (d > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (d < double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return int(d);
    }
    return defaultValue;
}

void Prefs::setInt(std::string_view key, int value) {
    write(key, 'i', std::to_string(value), [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 3, value); });
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    char t = lookup(key);
    auto* st = store().get;
    if (t == 'f' || t == 'i') return float(sqlite3_column_double(st, 1));
    return defaultValue;
}

void Prefs::setFloat(std::string_view key, float value) {
    write(key, 'f', std::to_string(value), [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, double(value)); });
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    char t = lookup(key);
    auto* st = store().get;
    if (t == 's') {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        int n = sqlite3_column_bytes(st, 1);
        return p ? std::string(p, size_t(n)) : std::string();
    }
    return std::string(defaultValue);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    write(key, 's', value, [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, value.data(), int(value.size()), SQLITE_TRANSIENT); });
}

bool Prefs::hasKey(std::string_view key) { return lookup(key) != 0; }
char Prefs::typeOf(std::string_view key) { return lookup(key); }

void Prefs::deleteKey(std::string_view key) {
    auto& s = store();
    s.ensure();
    if (!s.del) return;
    notify(key, {}, false);
    sqlite3_reset(s.del);
    bindKey(s.del, key);
    sqlite3_step(s.del);
    sqlite3_reset(s.del);
    ++s.writes;
    notify(key, {});
}

void Prefs::deleteAll() {
    auto& s = store();
    s.ensure();
    notify("*", {}, false);
    if (s.db) s.exec("DELETE FROM prefs");
    ++s.writes;
    notify("*", {});
}

void Prefs::save() {
    auto& s = store();
    if (s.db) s.exec("PRAGMA wal_checkpoint(PASSIVE)");
}

long Prefs::writeCount() { return store().writes; }

void Prefs::setCommitObserver(std::function<void(std::string_view, std::string_view, bool)> observer) {
    store().observer = std::move(observer);
}

} // namespace engine
