#include "engine/core/RegularFile.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

std::string notRegular(const std::string& path, mode_t mode) {
    return path + " is " + kindOf(mode) + ", not a regular file; it is not used";
}

std::string openFailure(const std::string& path, int error, RegularFile::Links links) {
    if (error == ELOOP && links == RegularFile::Links::Refuse)
        return path + " is a symbolic link; the game does not follow links in its data folder";
    if (error == ENOENT) return "cannot read " + path;
    return "cannot read " + path + " (" + std::strerror(error) + ")";
}

// Opens without waiting: a FIFO with no writer would otherwise block the open itself.
int openChecked(const std::string& path, int flags, RegularFile::Links links, std::string& error) {
    flags |= O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == RegularFile::Links::Refuse) flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = openFailure(path, errno, links);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = notRegular(path, st.st_mode);
        ::close(fd);
        return -1;
    }
    // Regular files never block; later reads and writes behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

std::optional<std::string> RegularFile::read(const std::string& path, size_t maxBytes, std::string& error, Links links) {
    int fd = openChecked(path, O_RDONLY, links, error);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    ::fstat(fd, &st);
    if (size_t(st.st_size) > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes / 1024) + " KiB";
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.resize(size_t(st.st_size));
    size_t got = 0;
    // A file that grows while it is read is cut at its size when opened.
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + " (" + std::strerror(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    text.resize(got);
    ::close(fd);
    return text;
}

int RegularFile::openAppend(const std::string& path, std::string& error) {
    return openChecked(path, O_WRONLY | O_APPEND | O_CREAT, Links::Refuse, error);
}

bool RegularFile::replace(const std::string& path, std::string_view text, std::string& error) {
    static std::atomic<unsigned> serial{0};
    std::string tmp = path + ".tmp-" + std::to_string(long(::getpid())) + "-" + std::to_string(serial++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + " (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = writeAll(fd, text);
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    if (!ok) errno = saved ? saved : EIO;
    error = "cannot write " + path + " (" + std::strerror(errno) + ")";
    ::unlink(tmp.c_str());
    return false;
}

std::string RegularFile::refusal(const std::string& path, Links links) {
    struct stat st {};
    int rc = links == Links::Refuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
    if (rc != 0) return errno == ENOENT ? std::string() : openFailure(path, errno, links);
    if (S_ISLNK(st.st_mode)) return openFailure(path, ELOOP, links);
    return S_ISREG(st.st_mode) ? std::string() : notRegular(path, st.st_mode);
}

} // namespace engine
