#pragma once
#include <string>

namespace engine {

// One copy of the game per data folder: an advisory lock on brakestorm.lock in the folder, held until
// the game exits (the system lets go of it when the process ends, even killed). The file holds the
// process id of the copy that has it.
class DataFolderLock {
public:
    enum class State {
        Held,      // this copy has the folder
        Taken,     // another copy has it
        Unlocked,  // the lock file cannot be made (a folder that cannot be written): nothing to guard
    };

    explicit DataFolderLock(const std::string& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // The process id written by the copy that has the folder, or 0 when unknown.
    long holder() const { return holder_; }

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string path_;
    long holder_ = 0;
};

} // namespace engine
