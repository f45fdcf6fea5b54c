#pragma once

#include <string>

namespace engine {

// An advisory lock on one file, held from construction to destruction, so that two processes never
// use one folder at once: main holds one on a file of the data folder for the whole run. Taking it
// never waits. The lock goes with its process however that ends, so a run that was killed never
// blocks the next one, and it is not handed to the programs the game starts (a browser). The file
// is created when missing; its content is never read or changed.
class FolderLock {
public:
    enum class State {
        Held,           // this process holds the lock
        HeldElsewhere,  // another process (or another FolderLock of this one) holds it
        Unavailable,    // the file cannot be made or opened, or its file system has no locks
    };

    explicit FolderLock(const std::string& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] State state() const { return m_state; }
    // Why the lock is Unavailable (an errno value); 0 otherwise.
    [[nodiscard]] int error() const { return m_error; }

private:
    int m_fd = -1;  // open while the lock is held
    State m_state = State::Unavailable;
    int m_error = 0;
};

}  // namespace engine
