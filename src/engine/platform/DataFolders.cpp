#include "engine/platform/DataFolders.hpp"

#include "engine/core/RegularFile.hpp"
#include "engine/platform/Application.hpp"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace engine {

namespace {
// The largest file the earlier layout kept (its log and analytics rotated at 8 MiB), with room.
constexpr size_t kMaxAdopted = size_t(16) << 20;
} // namespace

std::vector<std::string> DataFolders::distinct() const {
    std::vector<std::string> out;
    for (const std::string* dir : {&data, &state, &cache})
        if (!dir->empty() && std::find(out.begin(), out.end(), *dir) == out.end()) out.push_back(*dir);
    return out;
}

std::optional<DataFolders> DataFolders::resolve(const std::string& requested, std::string& error, std::string& notice,
                                                const Environment& env) {
    DataFolders f;
    if (!requested.empty()) {
        auto dir = Application::resolveDataDir(requested, error);
        if (!dir) return std::nullopt;
        f.data = f.state = f.cache = *dir;
        return f;
    }
    // A relative HOME or XDG value would put the game's files wherever it was started from.
    auto absolute = [&](const char* name) {
        const char* v = env(name);
        return std::string(v && *v == '/' ? v : "");
    };
    const std::string home = absolute("HOME");
    struct Base {
        const char* variable;
        const char* underHome;
        std::string DataFolders::*folder;
        const char* lost; // what goes without this folder
    };
    const Base bases[] = {
        {"XDG_DATA_HOME", "/.local/share", &DataFolders::data, "progress is kept in memory only"},
        {"XDG_STATE_HOME", "/.local/state", &DataFolders::state, "the log goes to the terminal only"},
        {"XDG_CACHE_HOME", "/.cache", &DataFolders::cache, "remote settings are not cached"},
    };
    std::string lost;
    for (const Base& b : bases) {
        std::string base = absolute(b.variable);
        if (base.empty() && !home.empty()) base = home + b.underHome;
        if (base.empty()) {
            lost += std::string(lost.empty() ? "" : ", ") + b.lost;
            continue;
        }
        // A base folder made here is the player's alone, as the base folder rules ask.
        std::error_code ec;
        if (!std::filesystem::exists(base, ec)) {
            std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
            ::mkdir(base.c_str(), 0700);
        }
        auto dir = Application::resolveDataDir(base + "/brakestorm", error);
        if (!dir) return std::nullopt;
        f.*b.folder = *dir;
    }
    if (!lost.empty())
        notice = "HOME is not set (or not an absolute path), so this run has nowhere to keep its files: " + lost +
                 ". Start with --data-dir DIR to keep everything in DIR.";
    return f;
}

std::vector<std::string> DataFolders::adoptEarlierLayout() const {
    namespace fs = std::filesystem;
    struct Moved {
        const char* name;
        const std::string DataFolders::*folder;
    };
    const Moved moved[] = {
        {"brakestorm.log", &DataFolders::state},        {"brakestorm.log.1", &DataFolders::state},
        {"analytics.jsonl", &DataFolders::state},       {"analytics.1.jsonl", &DataFolders::state},
        {"remote-config-cache.json", &DataFolders::cache},
    };
    std::vector<std::string> copied;
    if (data.empty()) return copied;
    for (const Moved& m : moved) {
        const std::string& to = this->*m.folder;
        if (to.empty() || to == data) continue;
        std::string from = data + "/" + m.name, target = to + "/" + m.name;
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found || !fs::is_regular_file(fs::symlink_status(from, ec)))
            continue;
        std::string error;
        auto text = RegularFile::read(from, kMaxAdopted, error, RegularFile::Links::Refuse);
        if (text && RegularFile::replace(target, *text, error)) copied.push_back(from + " -> " + target);
        else copied.push_back(from + " not copied: " + error);
    }
    return copied;
}

const std::vector<DataFolders::Description>& DataFolders::described() {
    static const std::vector<Description> folders{
        {"$XDG_DATA_HOME/brakestorm", "~/.local/share/brakestorm", "saved progress (prefs.sqlite3), each stunt course's best run (courseNN.ghost) and the advert consent answer"},
        {"$XDG_STATE_HOME/brakestorm", "~/.local/state/brakestorm", "the log (brakestorm.log) and analytics (analytics.jsonl)"},
        {"$XDG_CACHE_HOME/brakestorm", "~/.cache/brakestorm", "the remote-settings cache"},
    };
    return folders;
}

} // namespace engine
