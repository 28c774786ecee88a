#pragma once
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace Engine {

// Holds a save folder for one process at a time: an exclusive lock on a lock file in the
// folder, with the holder's process id written in it so that a refused process can say who
// holds it. The operating system drops the lock when the holder ends, however it ends, so a
// killed game never leaves the folder locked. The lock lives as long as the object.
class SaveFolderLock {
 public:
  // What a refused acquire found.
  struct Refusal {
    std::string reason;            // why the folder could not be locked, in plain words
    std::optional<pid_t> holder;   // the process that holds it, when it could be read
  };

  // Creates the folder when missing. Either the lock or why not, never both.
  static std::unique_ptr<SaveFolderLock> Acquire(const std::string& folder, Refusal& refusal);

  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  const std::string& Path() const { return path_; }

  // The name of the lock file inside a save folder.
  static constexpr const char* FileName = "save.lock";

 private:
  SaveFolderLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace Engine
