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
    : SavesRefused("Corvessa is already running with the saves in " + folder +
                   ". Please go on playing in that window, or close it first.") {}

CannotLock::CannotLock(const std::string& folder)
    : SavesRefused("Corvessa cannot make sure that no other copy of it plays with the saves in " + folder +
                   ", so it does not start. Please make sure that the folder can be read and that " +
                   (fs::path(folder) / LOCK_FILE).string() +
                   " is a file that can be written, or start the game with --data-dir and another folder.") {}

// flock, unlike a file that says who runs, is let go by the kernel when a process ends, even when it crashes.
// The lock is on the folder itself, which nothing planted in it can take the place of, and never on a save,
// so that replacing a save cannot drop it.
//
// A folder reached through a link, as saves moved to another disk often are, is locked where it lies, so that
// every way to it takes the same lock.
DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path real = fs::canonical(folder, error);
  const std::string locked = error ? folder : real.string();
  folder_ = OpenLocked(locked, O_RDONLY | O_DIRECTORY);
  const int folder_cause = errno;
  if (folder_ < 0 && folder_cause == EWOULDBLOCK) throw AlreadyRunning(folder);

  const std::string file = (fs::path(locked) / LOCK_FILE).string();
  file_ = OpenLocked(file, O_RDWR | O_CREAT);
  const int file_cause = errno;
  if (file_ < 0 && file_cause == EWOULDBLOCK) {
    if (folder_ >= 0) close(folder_);
    throw AlreadyRunning(folder);
  }
  if (folder_ < 0 && file_ < 0 && fs::is_directory(locked, error)) throw CannotLock(folder);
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
