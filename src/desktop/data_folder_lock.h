// Keeps a second copy of the game away from the saves of the first: each copy holds the folder while it runs.
#pragma once

#include <stdexcept>
#include <string>

namespace desktop {

// Why the game does not begin on these saves, told to the player with the way out.
class SavesRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the second copy is told. The first copy goes on undisturbed.
class AlreadyRunning : public SavesRefused {
 public:
  explicit AlreadyRunning(const std::string& folder);
};

// The folder is there, but neither it nor its lock file can be locked: another copy could not be kept away.
class CannotLock : public SavesRefused {
 public:
  explicit CannotLock(const std::string& folder);
};

class DataFolderLock {
 public:
  // Creates the folder if need be. Throws AlreadyRunning while another process holds it, and CannotLock when
  // it cannot be held at all. Where there is no folder to lock, as when a file stands in its place, the game
  // runs on without the lock, and `problem` tells why: nothing can be saved there either.
  explicit DataFolderLock(const std::string& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  const std::string& Problem() const { return problem_; }

 private:
  int folder_ = -1;
  int file_ = -1;
  std::string problem_;
};

}  // namespace desktop
