/*
 * Claims a data folder by taking a non-blocking flock on a file in it, and keeps the descriptor
 * open for the object's lifetime because closing it gives up the lock.
 */
#include "engine/platform/DataFolderLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& dataDir) : path_(dataDir + "/brakestorm.lock") {
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and the lock
    // with it.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // In a folder this copy cannot write, an existing lock file still tells whether another copy runs.
    bool writable = fd_ >= 0;
    if (!writable) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        state_ = errno == EWOULDBLOCK ? State::Taken : State::Unlocked;
        char text[32] = {};
        // The buffer's last byte stays zero, so strtol finds an end; an empty file leaves holder_
        // at 0.
        if (::pread(fd_, text, sizeof text - 1, 0) > 0) holder_ = std::strtol(text, nullptr, 10);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    if (writable) {
        std::string pid = std::to_string(long(::getpid())) + "\n";
        // Done only once the lock is held, so a losing copy cannot wipe the holder's id.
        if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
