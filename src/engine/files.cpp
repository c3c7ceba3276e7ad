#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class OpenFile {
 public:
  OpenFile(const std::string& path, int flags)
      : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) Fail();
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  void Write(std::string_view bytes) const {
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

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::string content(size, '\0');
  if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content))) return std::nullopt;
  return content;
}

std::optional<std::string> ReadFilePart(const std::string& path, std::size_t offset, std::size_t length) {
  std::ifstream file(path, std::ios::binary);
  if (!file.seekg(static_cast<std::streamoff>(offset))) return std::nullopt;
  std::string content(length, '\0');
  file.read(content.data(), std::ssize(content));
  content.resize(file.gcount());
  return content;
}

void ReplaceFile(const std::string& path, std::string_view content) {
  if (ReadFile(path) == content) return;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder);
  const std::string draft = path + ".new";
  try {
    const OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
    file.Write(content);
    file.Sync();
    fs::rename(draft, path);
  } catch (const std::system_error&) {
    unlink(draft.c_str());
    throw;
  }
  OpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
}

std::string KeepAside(const std::string& path) {
  std::string aside = path + ".damaged";
  for (int copy = 2; fs::exists(aside); ++copy) aside = Format("{}.damaged{}", path, copy);
  fs::rename(path, aside);
  return aside;
}

}  // namespace engine
