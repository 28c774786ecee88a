#pragma once
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace Engine {

// Holds a save folder for one process at a time: an exclusive lock on the folder itself, taken
// through a descriptor of it, so deleting or replacing a file in it cannot release the lock.
// The holder's process id is written in a lock file in the folder so that a refused process
// can say who holds it; that file is opened without following links and must be a regular file.
// The operating system drops the lock when the holder ends, however it ends, so a killed game
// never leaves the folder locked. The lock lives as long as the object.
class SaveFolderLock {
 public:
  // What a refused acquire found.
  struct Refusal {
    std::string reason;            // why the folder could not be locked, in plain words
    bool heldByAnother = false;    // another process holds it (else the folder cannot be used)
    std::optional<pid_t> holder;   // the process that holds it, when it could be read
  };

  // Creates the folder when missing. Either the lock or why not, never both.
  static std::unique_ptr<SaveFolderLock> Acquire(const std::string& folder, Refusal& refusal);

  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // The lock file that names the holder.
  const std::string& Path() const { return path_; }

  // The name of the lock file inside a save folder.
  static constexpr const char* FileName = "save.lock";

 private:
  SaveFolderLock(int folderFd, int fileFd, std::string path)
      : folderFd_(folderFd), fileFd_(fileFd), path_(std::move(path)) {}

  int folderFd_;
  int fileFd_;
  std::string path_;
};

}  // namespace Engine
