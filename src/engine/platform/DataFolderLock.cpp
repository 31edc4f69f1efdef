#include "engine/platform/DataFolderLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int DataFolderLock::lock(int fd) {
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
    return errno == EWOULDBLOCK ? 0 : -1;
}

DataFolderLock::DataFolderLock(const std::string& dataDir) : path_(dataDir + "/brakestorm.lock") {
    // Non-blocking: a FIFO in the lock file's place must not hang the start.
    fileFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    // In a folder this copy cannot write, an existing lock file still tells whether another copy runs.
    const bool writable = fileFd_ >= 0;
    if (!writable) fileFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (fileFd_ >= 0 && (::fstat(fileFd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fileFd_);
        fileFd_ = -1;
        errno = EINVAL;
        problem_ = "it is not a regular file";
    }
    if (fileFd_ < 0 && problem_.empty()) problem_ = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    const int file = lock(fileFd_);
    if (fileFd_ >= 0 && file < 0) problem_ = std::string("it cannot be locked (") + std::strerror(errno) + ")";

    folderFd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folder = lock(folderFd_);

    if (file == 0 || folder == 0) {
        state_ = State::Taken;
        char text[32] = {};
        int reader = fileFd_ >= 0 ? fileFd_ : ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (reader >= 0 && ::pread(reader, text, sizeof text - 1, 0) > 0) holder_ = std::strtol(text, nullptr, 10);
        if (reader >= 0 && reader != fileFd_) ::close(reader);
        return;
    }
    if (file == 1) {
        problem_.clear();
        state_ = State::Held;
        if (writable) {
            std::string pid = std::to_string(long(::getpid())) + "\n";
            if (::ftruncate(fileFd_, 0) == 0) (void)!::pwrite(fileFd_, pid.data(), pid.size(), 0);
        }
        return;
    }
    if (folder == 1) {
        state_ = State::Held;
        standIn_ = dataDir;
        return;
    }
    // A folder that takes no locks at all (some network file systems): a lock in the user's runtime
    // folder, named after the folder's device and inode, stands in.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat dir {};
    if (runtime && *runtime == '/' && ::stat(dataDir.c_str(), &dir) == 0) {
        std::string name = std::string(runtime) + "/brakestorm-" + std::to_string(dir.st_dev) + "-" + std::to_string(dir.st_ino) + ".lock";
        runtimeFd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        const int standIn = lock(runtimeFd_);
        if (standIn >= 0) {
            state_ = standIn == 1 ? State::Held : State::Taken;
            standIn_ = name;
            return;
        }
    }
    state_ = State::Refused;
}

DataFolderLock::~DataFolderLock() {
    for (int fd : {fileFd_, folderFd_, runtimeFd_})
        if (fd >= 0) ::close(fd);
}

} // namespace engine
