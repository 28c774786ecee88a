#include "Storage/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

// Opens the lock file inside the folder without following a link; a name that is a link, or
// anything but a regular file, is refused (writing through it would change another file).
int OpenLockFile(int folderFd, int flags, const std::string& path, std::string& why) {
  int fd = openat(folderFd, SaveFolderLock::FileName, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = errno == ELOOP ? path + " is a symbolic link" : "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = path + " is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

std::optional<pid_t> ReadHolder(int folderFd, const std::string& path) {
  std::string why;
  int fd = OpenLockFile(folderFd, O_RDONLY, path, why);
  if (fd < 0) return std::nullopt;
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  close(fd);
  if (n <= 0) return std::nullopt;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(text, text + n, pid);
  if (ec != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::Acquire(const std::string& folder, Refusal& refusal) {
  refusal = Refusal{};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    refusal.reason = "cannot create the folder: " + ec.message();
    return nullptr;
  }
  const std::string path = (std::filesystem::path(folder) / FileName).string();
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    refusal.reason = "cannot open the folder: " + std::string(std::strerror(errno));
    return nullptr;
  }
  if (flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      refusal.reason = "another process is using it";
      refusal.heldByAnother = true;
      refusal.holder = ReadHolder(folderFd, path);
    } else {
      refusal.reason = "cannot lock the folder: " + std::string(std::strerror(error));
    }
    close(folderFd);
    return nullptr;
  }
  int fileFd = OpenLockFile(folderFd, O_RDWR | O_CREAT, path, refusal.reason);
  if (fileFd < 0) {
    close(folderFd);
    return nullptr;
  }
  // The id is only a hint for the refused; the folder's lock is what holds it.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fileFd, 0) != 0 || pwrite(fileFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // Still held; a refused process then just cannot name us.
  }
  return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(folderFd, fileFd, path));
}

SaveFolderLock::~SaveFolderLock() {
  // Closing the folder's descriptor drops the lock; the file stays, so the next holder reuses it.
  close(fileFd_);
  close(folderFd_);
}

}  // namespace Engine
