#include "Storage/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

std::optional<pid_t> ReadHolder(int fd) {
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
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
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    refusal.reason = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      refusal.reason = "another process is using it";
      refusal.holder = ReadHolder(fd);
    } else {
      refusal.reason = "cannot lock " + path + ": " + std::strerror(error);
    }
    close(fd);
    return nullptr;
  }
  // The id is only a hint for the refused; the lock itself is what holds the folder.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // Still held; a refused process then just cannot name us.
  }
  return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd, path));
}

SaveFolderLock::~SaveFolderLock() {
  // Closing drops the lock; the file stays, so the next holder reuses it.
  close(fd_);
}

}  // namespace Engine
