#pragma once
// What the game said about its saved writes (--trace-prefs): "prefs-write KEY=VALUE" when a write is
// made, "prefs-commit KEY=VALUE" once it committed (an empty value is a delete, key "*" deletes every
// key); the writes of one transaction are all made before any of them commits.
#include <map>
#include <string>
#include <utility>

struct PrefsTrace {
    std::map<std::string, std::string> committed;                // key -> value ("" = deleted)
    std::map<std::string, std::string> inFlight;                 // made, not reported committed
    std::string partial;                                         // a line not ended yet

    void line(const std::string& l) {
        bool commit = l.rfind("prefs-commit ", 0) == 0;
        bool write = l.rfind("prefs-write ", 0) == 0;
        if (!commit && !write) return;
        size_t start = commit ? 13 : 12;
        auto eq = l.find('=', start);
        std::string key = l.substr(start, eq - start), value = l.substr(eq + 1);
        if (write) {
            if (key == "*") inFlight.clear();
            inFlight[key] = value;
            return;
        }
        inFlight.erase(key);
        if (key == "*") {
            for (auto& [k, v] : committed) v.clear();
        } else {
            committed[key] = value;
        }
    }
    // Takes output as it comes; whole lines are read, the rest waits for more.
    void feed(const std::string& text) {
        partial += text;
        size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            line(partial.substr(0, nl));
            partial.erase(0, nl + 1);
        }
    }
};
