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

// The lock is on this file, never on a save, so that replacing a save cannot drop it.
constexpr char LOCK_FILE[] = ".lock";

}  // namespace

AlreadyRunning::AlreadyRunning(const std::string& folder)
    : std::runtime_error("Corvessa is already running with the saves in " + folder +
                         ". Please go on playing in that window, or close it first.") {}

// flock, unlike a file that says who runs, is let go by the kernel when a process ends, even when it crashes.
DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string file = (fs::path(folder) / LOCK_FILE).string();
  descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;

  const int cause = errno;
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
  if (cause == EWOULDBLOCK) throw AlreadyRunning(folder);
  problem_ = "cannot lock " + file + ": " + std::strerror(cause);
}

DataFolderLock::~DataFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace desktop
