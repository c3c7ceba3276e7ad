#include "desktop/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

LogFile::LogFile(const std::string& folder) : path_(fs::path(folder) / "corvessa.log") {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  if (fs::is_regular_file(fs::symlink_status(path_, ignored))) fs::rename(path_, path_ + ".old", ignored);
  // Opened as the saves are, so that a pipe or a device at its place cannot hold the start up; the log is
  // then left out.
  descriptor_ =
      open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat facts {};
  if (descriptor_ >= 0 && (fstat(descriptor_, &facts) != 0 || !S_ISREG(facts.st_mode))) {
    close(descriptor_);
    descriptor_ = -1;
  }
  if (descriptor_ >= 0) (void)!ftruncate(descriptor_, 0);
}

LogFile::~LogFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

void LogFile::Write(std::string_view line) {
  if (descriptor_ < 0) return;
  std::string text(line);
  text += '\n';
  const std::lock_guard lock(mutex_);
  for (std::string_view rest = text; !rest.empty();) {
    const ssize_t written = write(descriptor_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(written);
  }
}

}  // namespace desktop
