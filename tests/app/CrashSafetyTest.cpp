#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the game said about its saved writes before it was killed.
struct Trace {
    std::map<std::string, std::string> committed;            // key -> value ("" = deleted)
    std::optional<std::pair<std::string, std::string>> inFlight; // begun, not reported committed

    void line(const std::string& l) {
        bool commit = l.rfind("prefs-commit ", 0) == 0;
        bool write = l.rfind("prefs-write ", 0) == 0;
        if (!commit && !write) return;
        size_t start = commit ? 13 : 12;
        auto eq = l.find('=', start);
        std::string key = l.substr(start, eq - start), value = l.substr(eq + 1);
        if (write) {
            inFlight = {key, value};
            return;
        }
        inFlight.reset();
        if (key == "*") {
            for (auto& [k, v] : committed) v.clear();
        } else {
            committed[key] = value;
        }
    }
};

void drain(int fd, std::string& buffer, Trace& t, bool block) {
    char chunk[4096];
    for (;;) {
        if (!block) {
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 0) <= 0) return;
        }
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return;
        buffer.append(chunk, size_t(n));
        size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            t.line(buffer.substr(0, nl));
            buffer.erase(0, nl + 1);
        }
    }
}

// Starts the game soaking (it earns and spends coins, unlocks, plays levels) with its saved writes
// traced to a pipe, and kills it with SIGKILL after `killAfterMs`.
void runAndKill(const fs::path& dir, int seed, int killAfterMs, Trace& trace) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        std::string seedText = std::to_string(seed), dirText = dir.string();
        ::execl(BRAKESTORM_BINARY, BRAKESTORM_BINARY, "--headless", "--monkey", "600", "--trace-prefs", "--seed",
                seedText.c_str(), "--data-dir", dirText.c_str(), (char*)nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string buffer;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{out[0], POLLIN, 0};
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (::poll(&pfd, 1, std::max(left, 0)) <= 0) break;
        drain(out[0], buffer, trace, false);
    }
    ::kill(child, SIGKILL);
    drain(out[0], buffer, trace, true); // lines written before the kill
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
}

TEST(CrashSafety, EveryReopenAfterSigkillFindsTheLastCommittedValues) {
    fs::path dir = fs::temp_directory_path() / ("crash-safety-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(7);
    Trace trace; // carried across runs: untouched keys keep their values
    int kills = 0, keysChecked = 0;
    for (int round = 0; round < 50; ++round) {
        trace.inFlight.reset();
        runAndKill(dir, round + 1, std::uniform_int_distribution<int>(20, 300)(rng), trace);
        ++kills;
        ASSERT_TRUE(engine::Prefs::open(dir.string())) << "round " << round;
        for (auto& [key, value] : trace.committed) {
            char t = engine::Prefs::typeOf(key);
            std::string found = t == 0 ? "" : t == 's' ? engine::Prefs::getString(key) : std::to_string(engine::Prefs::getInt(key));
            bool inFlight = trace.inFlight && (trace.inFlight->first == key || trace.inFlight->first == "*") &&
                            (found == trace.inFlight->second || trace.inFlight->first == "*");
            if (inFlight) value = found; // the write under way when the kill came may or may not have landed
            EXPECT_EQ(found, value) << "round " << round << ", key " << key;
            ++keysChecked;
        }
        engine::Prefs::close();
    }
    EXPECT_EQ(kills, 50);
    EXPECT_GT(keysChecked, 50);
    fs::remove_all(dir);
}

} // namespace
