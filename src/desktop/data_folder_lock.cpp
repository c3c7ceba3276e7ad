#include "desktop/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Earlier versions of the game lock this file alone, so it is locked too where it can be.
constexpr char LOCK_FILE[] = ".lock";

// Answers the descriptor, or -1 with errno set; a lock held by someone else is EWOULDBLOCK.
int OpenLocked(const std::string& path, int flags) {
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
  const int cause = errno;
  close(descriptor);
  errno = cause;
  return -1;
}

}  // namespace

AlreadyRunning::AlreadyRunning(const std::string& folder)
    : std::runtime_error("Corvessa is already running with the saves in " + folder +
                         ". Please go on playing in that window, or close it first.") {}

// flock, unlike a file that says who runs, is let go by the kernel when a process ends, even when it crashes.
// The lock is on the folder itself, which nothing planted in it can take the place of, and never on a save,
// so that replacing a save cannot drop it.
DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  folder_ = OpenLocked(folder, O_RDONLY | O_DIRECTORY);
  const int folder_cause = errno;
  if (folder_ < 0 && folder_cause == EWOULDBLOCK) throw AlreadyRunning(folder);

  const std::string file = (fs::path(folder) / LOCK_FILE).string();
  file_ = OpenLocked(file, O_RDWR | O_CREAT);
  const int file_cause = errno;
  if (file_ < 0 && file_cause == EWOULDBLOCK) {
    if (folder_ >= 0) close(folder_);
    throw AlreadyRunning(folder);
  }
  if (folder_ < 0 && file_ < 0) {
    problem_ = "cannot lock " + file + ": " + std::strerror(file_cause) +
               ", nor the folder itself: " + std::strerror(folder_cause);
  }
}

DataFolderLock::~DataFolderLock() {
  for (const int descriptor : {folder_, file_}) {
    if (descriptor >= 0) close(descriptor);
  }
}

}  // namespace desktop
