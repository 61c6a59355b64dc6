#pragma once
#include <memory>
#include <string>

namespace eng {

// An advisory lock on a folder, held for as long as the object lives: while one program holds
// it, a second one that asks for the same folder is told the folder is busy. The lock is a
// file in the folder, locked with flock(); the system lets go of it when the program ends, even
// when it is killed, and the file itself stays (removing it could let two programs in at once).
// Where one process per folder is the platform's own rule (Android, a browser tab) the lock is
// always granted.
class FolderLock {
  public:
    enum class Outcome { Held, Busy, Failed };

    // Takes the lock file `name` in `folder`, creating the folder and the file if needed.
    // Busy: another program holds it. Failed: the file cannot be made or locked (*why says
    // why); the caller may go on without it.
    static std::unique_ptr<FolderLock> take(const std::string& folder, const std::string& name,
                                            Outcome* outcome, std::string* why = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::string& path() const { return path_; }

  private:
    FolderLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_ = -1;
};

}  // namespace eng
