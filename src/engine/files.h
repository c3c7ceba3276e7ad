// Reading whole files within a bound, and replacing them so that a crash or a full disk leaves the old one
// whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What reading a stored file found. A file that is there but cannot be read now is not damaged: it may be
// readable again tomorrow, and must be neither moved nor written over.
struct FileRead {
  enum class Outcome { READ, MISSING, UNREADABLE, TOO_LARGE };

  Outcome outcome = Outcome::MISSING;
  std::string content;  // when READ
  std::string error;    // when UNREADABLE or TOO_LARGE, for the log

  bool Read() const { return outcome == Outcome::READ; }
};

// Reads no more than `max_bytes`, whatever size the file claims. Waits for nothing: a pipe or a device is
// unreadable.
FileRead ReadBounded(const std::string& path, std::size_t max_bytes);

// For the game's own files, whose sizes the content decides.
inline constexpr std::size_t MAX_CONTENT_BYTES = 64 << 20;
std::optional<std::string> ReadFile(const std::string& path, std::size_t max_bytes = MAX_CONTENT_BYTES);
// Up to `length` bytes from `offset`, fewer where the file ends.
std::optional<std::string> ReadFilePart(const std::string& path, std::size_t offset, std::size_t length);

// Atomic and durable; makes the folder if need be, and leaves a file that already holds the content alone.
// The draft gets a name of its own, and is never a link to somewhere else. Throws std::system_error.
void ReplaceFile(const std::string& path, std::string_view content);

// Removes the drafts in a folder that saves killed halfway left behind. One that a save is writing now, in
// this process or another, stays.
void RemoveLeftDrafts(const std::string& folder);

// Moves a damaged file to a new name beside it, and answers that name. Throws std::system_error.
std::string KeepAside(const std::string& path);

}  // namespace engine
