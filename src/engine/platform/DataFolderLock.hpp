#pragma once
#include <string>

namespace engine {

// One copy of the game per data folder: advisory locks held until the game exits (the system lets go
// of them when the process ends, even killed). Every copy locks both brakestorm.lock, which holds the
// process id of the copy that has it, and the folder itself, so a copy that cannot open the file (left
// behind by another user, a dangling link in its place) still meets one that can. Where neither can
// be locked, a lock named after the folder in XDG_RUNTIME_DIR stands in; failing that too, the game
// does not start.
class DataFolderLock {
public:
    enum class State {
        Held,    // this copy has the folder
        Taken,   // another copy has it
        Refused, // nothing could be locked: problem() says why
    };

    explicit DataFolderLock(const std::string& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // The process id written by the copy that has the folder, or 0 when unknown.
    long holder() const { return holder_; }
    // Why brakestorm.lock could not be used (empty when it was): the lock file's own trouble, which
    // the game logs when it held the folder otherwise and names when it refuses to start.
    const std::string& problem() const { return problem_; }
    // Where the folder was locked when brakestorm.lock could not be (the folder, or the lock in
    // XDG_RUNTIME_DIR); empty when the lock file was held.
    const std::string& standIn() const { return standIn_; }

private:
    // Takes an exclusive lock on fd without waiting: 1 taken, 0 another copy has it, -1 it cannot be locked.
    static int lock(int fd);

    int fileFd_ = -1, folderFd_ = -1, runtimeFd_ = -1;
    State state_ = State::Refused;
    std::string path_;
    long holder_ = 0;
    std::string problem_;
    std::string standIn_;
};

} // namespace engine
