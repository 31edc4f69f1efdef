#pragma once
// The game binary started by a test: its standard output and error read through pipes, signals sent,
// the exit awaited. Every wait has a deadline far beyond what the step needs, only so a broken build
// fails instead of hanging; no result depends on it.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
            std::vector<char*> argv{const_cast<char*>(BRAKESTORM_BINARY)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(BRAKESTORM_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        for (int fd : {out_, err_})
            if (fd >= 0) ::close(fd);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& out() const { return outText_; }
    const std::string& err() const { return errText_; }

    // Reads until standard output holds `text`; false if the game ended (or the deadline passed) first.
    bool waitForOutput(const std::string& text, std::chrono::seconds deadline = std::chrono::seconds(60)) {
        auto until = std::chrono::steady_clock::now() + deadline;
        while (outText_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until || (!pump(100) && out_ < 0 && err_ < 0)) return false;
        }
        return true;
    }
    // Reads what comes for this long (or until the game ends).
    void readFor(std::chrono::milliseconds span) {
        auto until = std::chrono::steady_clock::now() + span;
        for (auto now = std::chrono::steady_clock::now(); now < until && (out_ >= 0 || err_ >= 0);
             now = std::chrono::steady_clock::now())
            pump(int(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1);
    }
    void signal(int signo) { ::kill(pid_, signo); }
    // Reads both pipes to their end and returns the wait status.
    int wait() {
        while (out_ >= 0 || err_ >= 0) pump(-1);
        if (status_ < 0) ::waitpid(pid_, &status_, 0);
        return status_;
    }
    // Whether the game has ended, without waiting.
    bool ended() {
        if (status_ < 0 && ::waitpid(pid_, &status_, WNOHANG) == 0) status_ = -1;
        return status_ >= 0;
    }
    int exitCode() { return WIFEXITED(wait()) ? WEXITSTATUS(status_) : -1; }

private:
    // One read from whichever pipe has data; false when nothing came in time or both are closed.
    bool pump(int timeoutMs) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) return false;
        int n = ::poll(fds, 2, timeoutMs);
        if (n <= 0) return false;
        bool open = false;
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? out_ : err_;
            if (fd < 0) continue;
            if (fds[i].revents & (POLLIN | POLLHUP)) {
                char chunk[4096];
                ssize_t got = ::read(fd, chunk, sizeof chunk);
                if (got > 0) {
                    (i == 0 ? outText_ : errText_).append(chunk, size_t(got));
                } else {
                    ::close(fd);
                    fd = -1;
                }
            }
            open = open || fd >= 0;
        }
        return open;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    int status_ = -1;
    std::string outText_, errText_;
};
