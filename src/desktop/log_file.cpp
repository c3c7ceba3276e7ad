#include "desktop/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Opened as the saves are, so that a pipe or a device at its place cannot hold the start up; the log is then
// left out. Answers -1 for anything but a plain file.
int OpenLog(const std::string& path, int flags) {
  const int descriptor =
      open(path.c_str(), flags | O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat facts {};
  if (descriptor >= 0 && (fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode))) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

// The copy that writes a log holds it, so that another copy, on other saves, neither moves it aside nor
// begins it anew while it is written.
LogFile::LogFile(const std::string& folder) : path_(fs::path(folder) / "corvessa.log") {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const int before = OpenLog(path_, 0);
  if (before >= 0 && !Hold(before)) return;
  // The run before is kept whole: where it cannot be moved aside, this run goes on after it.
  if (before >= 0 && rename(path_.c_str(), (path_ + ".old").c_str()) != 0) {
    descriptor_ = before;
    return;
  }
  if (before >= 0) close(before);
  if (before < 0 && fs::is_regular_file(fs::symlink_status(path_, ignored))) {
    fs::rename(path_, path_ + ".old", ignored);  // one that this copy may not write to
  }
  if (const int begun = OpenLog(path_, O_CREAT); begun >= 0 && Hold(begun)) descriptor_ = begun;
}

bool LogFile::Hold(int descriptor) {
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
  close(descriptor);
  taken_ = true;
  return false;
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
