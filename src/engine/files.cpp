/*
 * Reads files within a bound and replaces them so that a reader finds either the old content or
 * the new. ReplaceFile writes a locked draft beside the target, syncs it, renames it over the
 * target and syncs the folder; RemoveLeftDrafts deletes drafts whose lock nobody holds. KeepAside
 * moves a damaged file away without losing earlier ones. Failures come back as a FileRead outcome,
 * an empty optional or a thrown std::system_error, depending on the function.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_DRAFT_NAMES = 100;
constexpr std::string_view DRAFT_ENDING = ".new";
constexpr std::size_t DRAFT_MARK_DIGITS = 16;
constexpr std::size_t READ_PIECE = 64 << 10;

// Owns one descriptor and closes it. If it is negative the constructor throws before the object
// exists, so the destructor does not run.
class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : OpenFile(path, Open(path, flags), Adopt{}) {}
  struct Adopt {};
  OpenFile(const std::string& path, int descriptor, Adopt) : path_(path), descriptor_(descriptor) {
    if (descriptor_ < 0) Fail();
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  static int Open(const std::string& path, int flags) { return open(path.c_str(), flags | O_CLOEXEC, 0644); }

  void Write(std::string_view bytes) const {
    // A write may take only a part: if 4 of 10 bytes go, the remaining 6 are tried again. An
    // interrupted call is repeated.
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) Fail();
      if (written > 0) bytes.remove_prefix(written);
    }
  }

  // Some file systems cannot sync a folder, and say so with EINVAL.
  void Sync() const {
    if (fsync(descriptor_) != 0 && errno != EINVAL) Fail();
  }

 private:
  [[noreturn]] void Fail() const { throw std::system_error(errno, std::generic_category(), path_); }

  std::string path_;
  int descriptor_;
};

// A draft that no one else has made, not even through a link planted under its name. It is locked while it is
// written, which tells a start that it is no leftover.
std::string NewDraft(const std::string& path, int& descriptor) {
  std::random_device entropy;
  for (int attempt = 0;; ++attempt) {
    std::string draft = Format("{}.{:08x}{:08x}{}", path, entropy(), entropy(), DRAFT_ENDING);
    descriptor = OpenFile::Open(draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (descriptor >= 0) flock(descriptor, LOCK_EX);
    // On a failure other than a taken name, or after the last attempt, the negative descriptor
    // goes back to ReplaceFile, where adopting it throws.
    if (descriptor >= 0 || errno != EEXIST || attempt == MAX_DRAFT_NAMES) return draft;
  }
}

// "<file>.<sixteen hex digits>.new", as NewDraft names them.
bool IsDraft(std::string_view name) {
  if (!name.ends_with(DRAFT_ENDING)) return false;
  name.remove_suffix(DRAFT_ENDING.size());
  const std::size_t dot = name.rfind('.');
  const std::string_view mark = dot == name.npos ? "" : name.substr(dot + 1);
  // For "a.json.0123456789abcdef.new" the mark is the sixteen digits. Without a second dot the
  // mark is empty, and with that dot at the very start no file name precedes it; both are refused.
  return dot > 0 && mark.size() == DRAFT_MARK_DIGITS &&
         mark.find_first_not_of("0123456789abcdef") == mark.npos;
}

FileRead Failed(FileRead::Outcome outcome, const std::string& path, const std::string& why) {
  return {.outcome = outcome, .error = Format("{}: {}", path, why)};
}

}  // namespace

FileRead ReadBounded(const std::string& path, std::size_t max_bytes) {
  using enum FileRead::Outcome;
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here for one.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {.outcome = MISSING};
    return Failed(UNREADABLE, path, std::strerror(errno));
  }
  const auto closing = [descriptor](FileRead read) {
    close(descriptor);
    return read;
  };
  struct stat facts {};
  if (fstat(descriptor, &facts) != 0) return closing(Failed(UNREADABLE, path, std::strerror(errno)));
  // A folder where a file belongs is damage; a pipe or a device may have nothing to give yet.
  if (S_ISDIR(facts.st_mode)) return closing({.outcome = READ});
  if (!S_ISREG(facts.st_mode)) return closing(Failed(UNREADABLE, path, "not a plain file"));
  if (static_cast<std::uintmax_t>(facts.st_size) > max_bytes)
    return closing(
        Failed(TOO_LARGE, path, Format("{} bytes, over the {} that it may have", facts.st_size, max_bytes)));

  // The size may change while it is read, so the bound is kept by the reading itself.
  FileRead read{.outcome = READ};
  read.content.reserve(static_cast<std::size_t>(facts.st_size));
  char piece[READ_PIECE];
  for (;;) {
    const ssize_t got = ::read(descriptor, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return closing(Failed(UNREADABLE, path, std::strerror(errno)));
    if (got == 0) return closing(std::move(read));
    // Tested before appending, so the content stays within the bound: with a limit of 100, 90 held
    // and 20 got, nothing is added.
    if (read.content.size() + got > max_bytes)
      return closing(Failed(TOO_LARGE, path, "it grew past its limit"));
    read.content.append(piece, got);
  }
}

std::optional<std::string> ReadFile(const std::string& path, std::size_t max_bytes) {
  FileRead read = ReadBounded(path, max_bytes);
  if (!read.Read()) return std::nullopt;
  return std::move(read.content);
}

std::optional<std::string> ReadFilePart(const std::string& path, std::size_t offset, std::size_t length) {
  std::ifstream file(path, std::ios::binary);
  if (!file.seekg(static_cast<std::streamoff>(offset))) return std::nullopt;
  std::string content(length, '\0');
  file.read(content.data(), std::ssize(content));
  // Fewer bytes than asked for are no failure: offset 8 and length 5 in a file of 10 bytes give 2.
  content.resize(file.gcount());
  return content;
}

void ReplaceFile(const std::string& path, std::string_view content) {
  // A longer file is over the bound and reads as nullopt, which equals no content, so it is
  // replaced too.
  if (ReadFile(path, content.size()) == content) return;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder);
  int descriptor = -1;
  const std::string draft = NewDraft(path, descriptor);
  const OpenFile file(draft, descriptor, OpenFile::Adopt{});
  try {
    file.Write(content);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    file.Sync();
    fs::rename(draft, path);
  } catch (const std::system_error&) {
    unlink(draft.c_str());
    throw;
  }
  // The rename is sure to last only once the folder is synced. A throw here comes after the new
  // content is in place.
  OpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
}

void RemoveLeftDrafts(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!IsDraft(entry.path().filename().string())) continue;
    const int descriptor = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat facts {};
    // A lock that cannot be had at once means that the draft is still being written, so it stays.
    if (fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0)
      unlink(entry.path().c_str());
    close(descriptor);
  }
}

std::string KeepAside(const std::string& path) {
  for (int copy = 1;; ++copy) {
    // The names run .damaged, .damaged2, .damaged3, until one is free.
    const std::string aside = copy == 1 ? path + ".damaged" : Format("{}.damaged{}", path, copy);
    // Never over an earlier copy, which may be all that is left of another game.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), path);
  }
}

}  // namespace engine
