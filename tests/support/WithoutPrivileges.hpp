#pragma once
// A test body run where file modes hold, as for an ordinary user.
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process for which file modes hold: as root, it becomes nobody first (root
// writes through any mode). Returns what the body returned, or "skip: …".
inline std::string withoutPrivileges(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return "skip: no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            result = "skip: cannot drop root's privileges";
        else
            result = body();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char chunk[512];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) result.append(chunk, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

